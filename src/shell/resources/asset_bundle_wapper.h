// One loaded archive, with its count of uses and the assets that have been decoded from it.
#pragma once

#include <map>
#include <string>

#include "shell/files/zip_archive.h"
#include "shell/resources/asset.h"

namespace KwFramework {

class AssetBundleWapper {
 public:
  void Use() { ++Counter; }
  // Unloads with the last use.
  void Unuse();
  // Drops the archive and its assets, and destroys its prototypes at the frame's end.
  void Unload();
  void Forget(const Asset& asset);

  // Each gives no asset for a name that is not there, and logs one that is damaged.
  Asset LoadAsset(const std::string& name, AssetResolver& resolver);
  // An atlas is an archive of pictures that are known by the last piece of their paths.
  Asset LoadTextureFormAtlas(const std::string& name, AssetResolver& resolver);

  // Empty when the file could not be opened.
  Ref<ZipArchive> AssetBundle;
  int Counter = 0;

 private:
  Asset LoadEntryHolding(const std::string& piece, AssetResolver& resolver);
  std::string FindEntry(const std::string& piece) const;

  // From what was searched for to the entry found; empty when there was none.
  std::map<std::string, std::string> assetNameMap;
  std::map<std::string, Asset> assetsByEntry;
};

}  // namespace KwFramework
