// Lets the battle ignore the touches that are meant for the interface.
#pragma once

namespace UITool {

// Whether the finger is on something that catches touches.
bool IsClickUI();

}  // namespace UITool
