/*
 * Flies a marker along a stored route on every tap of the play button. Play reads the waypoints,
 * takes a marker from the pool and starts a FlyThrough of its own for it, so several flights can
 * overlap.
 */
#include "battle/windows/heroes/window_map.h"

#include "battle/model/db_component.h"
#include "core/components/game.h"
#include "core/kw_debug.h"
#include "engine/clock.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr int kRoute = 1;
constexpr double kWorldUnitsPerSecond = 1;

Routine FlyThrough(Lease marker, std::vector<Vec2> waypoints) {
  // The marker begins on the first waypoint, so the loop passes that one without waiting, and a
  // route of a single point ends at once.
  Vec2 position = waypoints.front();
  for (const Vec2 waypoint : waypoints) {
    while (position != waypoint) {
      const double before = Clock::Time();
      co_await NextFrame();
      // The lease can end during the wait, so it is checked after each one, before the node is
      // touched.
      if (!marker.IsHeld()) {
        co_return;
      }
      const auto step = static_cast<float>((Clock::Time() - before) * kWorldUnitsPerSecond);
      const float distance = (waypoint - position).Length();
      // A step of 0.5 towards a point 2 away covers a quarter of the way. A step that reaches or
      // passes the point lands exactly on it, which the loop's exact comparison needs in order to
      // end.
      position = step >= distance ? waypoint : Lerp(position, waypoint, step / distance);
      marker.GetNode().SetWorldPosition(position);
    }
  }
}

}  // namespace

void Window_Map::Init() {
  PlanePool = NodePool::Create(KwResources::Load<Node>("Map/RouteMarker"), {}, Transform());
  OnTap(btnPlay, &Window_Map::Play);
}

void Window_Map::Play() {
  std::vector<Vec2> waypoints;
  for (const PathData& point :
       Game::Scene()->GetComponent<DBComponent>()->GetPathDatasById(kRoute)) {
    waypoints.push_back({point.x, point.y});
  }
  // The code below takes the first and last points and size() - 1, all of which need at least one
  // waypoint.
  if (waypoints.empty()) {
    return;
  }
  const Lease marker = PlanePool->Spawn(waypoints.front());
  marker.GetNode().SetName("sdfa");
  KwDebug::LogFormat("总数量:{0}", waypoints.size() - 1);
  KwDebug::LogFormat("targetPostion:({0}, {1})", waypoints.back().x, waypoints.back().y);
  Start(FlyThrough(marker, std::move(waypoints)));
}

}  // namespace ZoHotfix
