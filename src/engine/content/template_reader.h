// Reads the flat XML that the content compiler writes. docs/content.md lists what it may hold.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Engine {

class Sprite;
struct ClipSet;

// Finds what a template refers to, by asset path. It throws for a path that it does not have.
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;

  virtual Ref<Sprite> Picture(std::string_view path) = 0;
  virtual Ref<ClipSet> Clips(std::string_view path) = 0;
};

class TemplateError : public std::runtime_error {
 public:
  TemplateError(int line, const std::string& fault)
      : std::runtime_error("line " + std::to_string(line) + ": " + fault),
        line(line),
        fault(fault) {}

  int line;
  std::string fault;
};

// A prototype to clone, which the caller destroys when it is no longer needed.
// Both throw TemplateError.
Node ReadTemplate(std::string_view xml, AssetResolver& assets);
Ref<ClipSet> ReadClips(std::string_view xml);

}  // namespace Engine
