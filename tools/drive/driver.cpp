#include "drive/driver.h"

#include "engine/clock.h"
#include "engine/draw/screenshot.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/graphic.h"
#include "engine/web/web.h"
#include "engine/widgets/text.h"

namespace Drive {

using namespace Engine;

namespace {

bool IsInFrontOf(Node hit, Node target, Vec2 point) {
  std::vector<PlacedGraphic> placed;
  PlaceGraphics(placed);
  const auto first = std::find_if(placed.rbegin(), placed.rend(), [&](const PlacedGraphic& one) {
    const Node node = one.graphic->GetNode();
    return node == hit || (node.IsWithin(target) && one.clip.Contains(point));
  });
  return first->graphic->GetNode() == hit;
}

// Whether a touch that lands on `hit` counts as a touch of `target`. A label passes it on to
// whatever lies behind.
bool Reaches(Node hit, Node target, Vec2 point) {
  const Node listener = PressTargetOf(target);
  if (!hit) {
    return !listener;
  }
  if (hit.IsWithin(target)) {
    return true;
  }
  if (listener) {
    return PressTargetOf(hit) == listener;
  }
  return target.IsWithin(hit) || !IsInFrontOf(hit, target, point);
}

}  // namespace

void Driver::Frame() {
  // Frames take no real time, so transfers would otherwise fall behind the clock.
  Web::Settle();
  RunFrame(kFrameSeconds);
}

void Driver::Wait(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& done, double seconds) {
  const double end = Clock::Time() + seconds;
  while (!done()) {
    if (Clock::HasReached(Clock::Time(), end)) {
      return false;
    }
    Frame();
  }
  return true;
}

void Driver::Tap(std::string_view path) {
  Tap(Find(path));
}

void Driver::Tap(Node node) {
  if (!node.IsActive()) {
    throw DriverError(node.Path() + " is hidden");
  }
  const Vec2 center = node.CanvasRect().Center();
  if (!kCanvas.Contains(center)) {
    throw DriverError(node.Path() + " is off screen");
  }
  if (const Node hit = HitTest(center); !Reaches(hit, node, center)) {
    throw DriverError(node.Path() + (hit ? " is covered by " + hit.Path() : " is out of sight"));
  }
  Down(center);
  Up();
}

void Driver::Type(std::string_view text) {
  if (!Input::Get().Focus()) {
    throw DriverError("no field has the focus");
  }
  Input::Get().Type(text);
  Frame();
}

void Driver::Down(Vec2 point) {
  if (Input::Get().IsPressed()) {
    throw DriverError("the finger is already down");
  }
  Input::Get().Press(point);
  Frame();
}

void Driver::Move(Vec2 point) {
  Input::Get().Move(point);
  Frame();
}

void Driver::Up() {
  Input::Get().Release();
  Frame();
}

Node Driver::Find(std::string_view path) const {
  const Node node = path.empty() ? Node() : Node::FindAnywhere(path);
  if (!node) {
    throw DriverError("there is no node " + std::string(path));
  }
  return node;
}

bool Driver::IsShown(std::string_view path) const {
  return static_cast<bool>(Node::FindInScene(path));
}

std::string Driver::TextOf(std::string_view path) const {
  return Find(path).Get<Text>()->GetText();
}

void Driver::Shot(const std::filesystem::path& file) const {
  SaveScreenshot(file);
}

}  // namespace Drive
