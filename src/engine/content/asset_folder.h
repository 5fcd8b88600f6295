// Assets that lie in a plain folder, as the content compiler leaves them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/content/template_reader.h"

namespace Engine {

// Each asset is read once. A missing or damaged one throws.
class AssetFolder : public AssetResolver {
 public:
  explicit AssetFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

  // The prototype, which lasts until teardown.
  Node Template(std::string_view path);
  Ref<Sprite> Picture(std::string_view path) override;
  Ref<ClipSet> Clips(std::string_view path) override;

 private:
  template <class T>
  using Cache = std::map<std::string, T, std::less<>>;

  template <class T, class Decode>
  T Load(Cache<T>& cache, std::string_view path, std::string_view extension, Decode decode);

  std::filesystem::path folder;
  Cache<Node> templates;
  Cache<Ref<Sprite>> pictures;
  Cache<Ref<ClipSet>> clipSets;
};

}  // namespace Engine
