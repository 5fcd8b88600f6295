// Completes an expanded picture into an SVG document that stands on its own.
#pragma once

#include <map>
#include <string>

#include "content/element.h"

namespace Content {

// The gradients, filters and shapes that any picture may refer to, by id.
using SharedDefs = std::map<std::string, Element>;

// Writes out gradient shorthands such as fill="down(#FFF, #000)", and copies in the shared
// definitions that the picture refers to. A reference to nothing is an error.
void CompletePicture(Element& svg, const SharedDefs& shared);

}  // namespace Content
