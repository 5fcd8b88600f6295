// The version file, which lists every resource file of one build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "core/namespaces.h"

namespace KwFramework {

struct AssetItem {
  // Its name on the file server and in the packaged folder, below the platform folder.
  std::string HashName;
  // Its path on the device, below the platform folder.
  std::string LocalPath;
  // In KiB.
  int Size = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"HashName"}, self.HashName);
    visit(Field{"LocalPath"}, self.LocalPath);
    visit(Field{"Size"}, self.Size);
  }
};

struct AssetConfig {
  // Throws when the text is malformed or has a path that would leave the platform folder.
  static AssetConfig Parse(std::string_view json);
  // Where the version file is below a folder or a file server's address.
  static std::string PathBelow(std::string_view root);
  // Far more than a list of the game's files takes: a larger record is read as a damaged one.
  static constexpr size_t kMostBytes = size_t{4} << 20;

  std::string Platfrom;
  double Version = 0;
  std::string Time;
  std::vector<AssetItem> Assets;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Platfrom"}, self.Platfrom);
    visit(Field{"Version"}, self.Version);
    visit(Field{"Time"}, self.Time);
    visit(Field{"Assets"}, self.Assets);
  }
};

}  // namespace KwFramework

// The model layer's own form of a version file, which the update does not use.
namespace ZoModel {

struct FileVersionInfo {
  std::string File;
  std::string MD5;
  int64_t Size = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"File"}, self.File);
    visit(Field{"MD5"}, self.MD5);
    visit(Field{"Size"}, self.Size);
  }
};

struct VersionConfig {
  // Sums the sizes, once the record has been read.
  void EndInit();

  int Version = 0;
  int64_t TotalSize = 0;
  std::map<std::string, FileVersionInfo> FileInfoDict;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Version"}, self.Version);
    visit(Field{"TotalSize"}, self.TotalSize);
    visit(Field{"FileInfoDict"}, self.FileInfoDict);
  }
};

}  // namespace ZoModel
