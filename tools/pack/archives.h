// Sorts the built assets into archives, and writes the manifest that finds them again.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/fields.h"

namespace Pack {

// An entry of the asset folder's "index.json".
struct SourceAsset {
  std::string file;
  std::vector<std::string> needs;

  static void VisitFields(auto& self, auto&& visit) {
    visit(ZoModel::Field{"file"}, self.file);
    visit(ZoModel::Field{"needs"}, self.needs);
  }
};

// By load path.
using Sources = std::map<std::string, SourceAsset>;

struct ArchivePlan {
  // For each archive, the asset file of each entry.
  std::map<std::string, std::map<std::string, std::string>> archives;
  std::string manifest;
};

// Throws when two assets differ only in letter case, which archives do not keep.
Sources ReadSources(const std::filesystem::path& assets);

// An archive for each of the top two levels of folders.
ArchivePlan PlanVersion1(const Sources& sources);
// An archive for each asset.
ArchivePlan PlanVersion2(const Sources& sources);

}  // namespace Pack
