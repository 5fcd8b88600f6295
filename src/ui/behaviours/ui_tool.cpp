#include "ui/behaviours/ui_tool.h"

#include "engine/input/input.h"
#include "engine/scene/graphic.h"

bool UITool::IsClickUI() {
  return static_cast<bool>(Engine::HitTest(Engine::Input::Get().Position()));
}
