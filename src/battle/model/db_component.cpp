/*
 * Loads the routes from the packaged database when the component awakes, parsing each row's JSON
 * into points, and afterwards answers lookups from memory.
 */
#include "battle/model/db_component.h"

#include "core/log.h"
#include "engine/storage/files.h"
#include "shell/database/path_json_data.h"
#include "shell/database/sqlite_loder.h"

namespace ZoHotfix {

void DBComponent::Awake() {
  Paths.clear();
  SqliteLoder::LoadOnRuntime(Folders::Packaged().string());
  for (const PathJsonData& row : SqliteHelper::DB().GetTable<PathJsonData>()) {
    auto points = JsonHelper::FromJson<std::vector<PathData>>(row.Value);
    Log::Info("线路：{0}长度:{1}", row.Id, points.size());
    // try_emplace keeps the first row of a repeated id; the later one is logged and dropped.
    if (!Paths.try_emplace(row.Id, std::move(points)).second) {
      Log::Error("Id 重复错误");
    }
  }
}

std::vector<PathData> DBComponent::GetPathDatasById(int id) const {
  const auto found = Paths.find(id);
  if (found == Paths.end()) {
    Log::Error("线路{0}不存在", id);
    return {};
  }
  return found->second;
}

}  // namespace ZoHotfix
