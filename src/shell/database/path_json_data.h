// A row of the configuration database's copy of the routes.
#pragma once

#include <string>

#include "core/fields.h"
#include "core/namespaces.h"

namespace ZoHotfix {

struct PathJsonData {
  int Id = 1;
  // The route's points as a JSON list.
  std::string Value = "xx";

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Value"}, self.Value);
  }
};

}  // namespace ZoHotfix
