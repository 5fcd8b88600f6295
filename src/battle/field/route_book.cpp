/*
 * Reads the routes once, at construction, and turns a plane's route id into world positions and
 * angles. Each call builds a new list, which the caller may move from.
 */
#include "battle/field/route_book.h"

#include "battle/field/field_ids.h"
#include "core/log.h"
#include "core/text/json_helper.h"
#include "proto/game/battle.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr Vec2 kDesignCentre{540, 960};
// The design point (684, 960) lies 144 right of the centre, which makes about 100 canvas units.
constexpr float kDesignToCanvas = 0.6944444f;
constexpr int kHighestLevelThatTurns = 29;

// Level 29 still turns and level 30 does not.
bool StaysUpright(const Actor_NewPlane& plane) {
  return plane.Level > kHighestLevelThatTurns || PlaneIds::kVipBosses.Contains(plane.PlaneId) ||
         PlaneIds::kBossHelpers.Contains(plane.PlaneId) ||
         plane.PlaneId >= PlaneIds::kBonusPlanes.first;
}

}  // namespace

RouteBook::RouteBook() {
  // A damaged file costs the routes, not the rest of the start.
  Log::Guarded([this] {
    // If this fails, the list stays empty and RouteOf reports each id from 1 up as unknown.
    PathConfigs = JsonHelper::FromJson<std::vector<PathConfig>>(
        KwResources::Load<TextAsset>("Config/bezierpoints")->text);
  });
}

std::optional<std::vector<PlaneLocation>> RouteBook::RouteOf(const Actor_NewPlane& plane) const {
  std::vector<PlaneLocation> route;
  if (plane.RouteId < 1) {
    return route;
  }
  const auto config = std::ranges::find(PathConfigs, plane.RouteId, &PathConfig::id);
  if (config == PathConfigs.end()) {
    Log::Error("线路：{0}不存在", plane.RouteId);
    return std::nullopt;
  }
  // Upright targets get angle 0 at each point; for the others a heading of 180 becomes 0.
  const bool isUpright = StaysUpright(plane);
  route.reserve(config->points.size());
  for (const PathData& point : config->points) {
    // The angle is a compass heading, and targets are drawn nose down.
    route.push_back({ToWorld((Vec2{point.x, point.y} - kDesignCentre) * kDesignToCanvas),
                     isUpright ? 0 : 180 - point.angle});
  }
  return route;
}

}  // namespace ZoHotfix
