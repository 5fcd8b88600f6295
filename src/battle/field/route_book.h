// The routes that targets fly, from the route file's design space into the world.
#pragma once

#include <optional>
#include <vector>

#include "battle/model/db_component.h"
#include "proto/fwd.h"

namespace ZoHotfix {

// A point of a route in world units, with the rotation of a target that has got there.
struct PlaneLocation {
  Vec2 position;
  float angle = 0;
};

class RouteBook {
 public:
  // Reads the route file.
  RouteBook();

  // Empty for a plane that has no route. Nothing, and an error line, when its route is unknown.
  std::optional<std::vector<PlaneLocation>> RouteOf(const Actor_NewPlane& plane) const;

 private:
  struct PathConfig {
    int id = 0;
    std::vector<PathData> points;

    static void VisitFields(auto& self, auto&& visit) {
      visit(Field{"id"}, self.id);
      visit(Field{"points"}, self.points);
    }
  };

  std::vector<PathConfig> PathConfigs;
};

}  // namespace ZoHotfix
