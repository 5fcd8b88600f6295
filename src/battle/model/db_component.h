// The configuration database's copy of the routes, which the map test window draws.
#pragma once

#include <map>
#include <vector>

#include "core/components/component.h"

namespace ZoHotfix {

// A point of a route in the 1080 by 1920 design space, with its heading in degrees.
struct PathData {
  float x = 0;
  float y = 0;
  float angle = 0;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"x"}, self.x);
    visit(Field{"y"}, self.y);
    visit(Field{"angle"}, self.angle);
  }
};

class DBComponent : public Component {
 public:
  void Awake();

  // An unknown id is logged, and has no points.
  std::vector<PathData> GetPathDatasById(int id) const;

  std::map<int, std::vector<PathData>> Paths;
};

}  // namespace ZoHotfix
