// Reads a <clip>, whether it stands in a model or in a shared clip file.
#pragma once

#include "engine/content/xml_element.h"
#include "engine/motion/clip_set.h"

namespace Engine {

// Replaces any clip of the same name in `set`.
void ReadClip(XmlElement& element, ClipSet& set);

}  // namespace Engine
