// Turns routes that are drawn through a few points into the lists of points that targets follow.
#pragma once

#include <string>

#include "content/element.h"

namespace Content {

// The route file's JSON for a <routes> of <route> elements.
std::string WriteRoutes(const Element& routes);

}  // namespace Content
