/*
 * Finds nodes by path and acts on them through the engine's input, then runs frames so that the
 * scene can respond. Tap is built from Find, a hit test, Down and Up, and each of those two runs
 * one frame. Waiting is a loop of frames against the virtual clock. Actions check their conditions
 * first and throw DriverError when a player could not do the same. Paths are read into steps, and
 * StepOf and PathOf write them with the same count of namesakes that the search uses.
 */
#include "drive/driver.h"

#include <fmt/core.h>

#include <charconv>
#include <span>

#include "engine/clock.h"
#include "engine/draw/screenshot.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/graphic.h"
#include "engine/web/web.h"
#include "engine/widgets/text.h"

namespace Drive {

using namespace Engine;

namespace {

// Goes from the last placed graphic backwards and stops at whichever comes first: `hit`, or a part
// of `target` whose clip area holds the point. `hit` must own one of the placed graphics, as the
// search relies on ending at one.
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
    // With nothing hit, only a target that no press handler listens for passes.
    return !listener;
  }
  if (hit.IsWithin(target)) {
    return true;
  }
  if (listener) {
    // Sharing a handler is enough: a touch on a button's icon counts as one on its label.
    return PressTargetOf(hit) == listener;
  }
  // A target without a handler passes if it lies inside what was hit, or if it is drawn in front
  // of it.
  return target.IsWithin(hit) || !IsInFrontOf(hit, target, point);
}

struct Step {
  std::string_view name;
  // Counted from 1; 0 lets any of that name lead on.
  int number = 0;
};

// "Tip[2]" is the second "Tip"; a step without a number, or with one that is no count, is a name.
Step ReadStep(std::string_view text) {
  const size_t open = text.rfind('[');
  // A bracket at the very start has no name before it, so "[2]" is a name in itself.
  if (open == std::string_view::npos || open == 0 || !text.ends_with(']')) {
    return {text};
  }
  const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number has to fill the brackets and be at least 1. "Tip[2a]", "Tip[0]" and a number too
  // large for an int all remain plain names.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      number < 1) {
    return {text};
  }
  return {text.substr(0, open), number};
}

// Returns at least one step, even for an empty path, which Follow relies on when it takes the
// first.
std::vector<Step> ReadSteps(std::string_view path) {
  std::vector<Step> steps;
  for (size_t begin = 0;;) {
    const size_t slash = path.find('/', begin);
    // For the last step `slash` is npos; the length is then far too large, and substr cuts it to
    // the end.
    steps.push_back(ReadStep(path.substr(begin, slash - begin)));
    if (slash == std::string_view::npos) {
      return steps;
    }
    begin = slash + 1;
  }
}

// An empty Node stands for the top of the scene, so the searches need no special case for the
// roots.
std::vector<Node> ChildrenOf(Node node) {
  return node ? node.Children() : Node::Roots();
}

// As the scene's own search does it, with numbered steps: siblings of one name are each tried.
Node Follow(Node from, std::span<const Step> steps, bool activeOnly) {
  const Step& step = steps.front();
  int seen = 0;
  for (const Node child : ChildrenOf(from)) {
    // The name is compared first, so `seen` goes up for namesakes only, hidden ones included. For
    // "Tip[2]" the first "Tip" makes it 1 and is skipped, and the second makes it 2.
    if (child.Name() != step.name || (step.number != 0 && ++seen != step.number)) {
      continue;
    }
    if (!activeOnly || child.IsActive()) {
      if (steps.size() == 1) {
        return child;
      }
      if (const Node found = Follow(child, steps.subspan(1), activeOnly)) {
        return found;
      }
    }
    // A number means one particular child, so no later sibling is tried. Without a number the loop
    // goes on: if the first "Tip" has no "close", "Tip/close" may still be found in the second.
    if (step.number != 0) {
      break;
    }
  }
  return {};
}

// Shallow nodes win, so "Window_Lobby" is never some deep namesake.
Node Search(std::span<const Step> steps, bool fromRoot, bool activeOnly) {
  // Breadth first, starting above the roots. Each queued node is tried as the parent of the first
  // step.
  std::vector<Node> queue{Node()};
  for (size_t i = 0; i < queue.size(); ++i) {
    const Node next = queue[i];
    if (const Node found = Follow(next, steps, activeOnly)) {
      return found;
    }
    // A path from the root never looks deeper than the top. Hidden nodes are not entered while
    // only active ones are wanted.
    if (!fromRoot && (!next || next.IsActive() || !activeOnly)) {
      const std::vector<Node> children = ChildrenOf(next);
      queue.insert(queue.end(), children.begin(), children.end());
    }
  }
  return {};
}

// Active if it can be, like the scene's own search.
Node FindNumbered(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  const std::vector<Step> steps = ReadSteps(path.substr(fromRoot ? 1 : 0));
  // Paths without numbers are left to the engine's search, with their leading slash.
  if (std::ranges::none_of(steps, [](const Step& step) { return step.number != 0; })) {
    return Node::FindAnywhere(path);
  }
  const Node active = Search(steps, fromRoot, true);
  const Node found = active ? active : Search(steps, fromRoot, false);
  // A name of its own may end in brackets.
  return found ? found : Node::FindAnywhere(path);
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
  // `done` is asked before the clock, so it is checked once even for 0 seconds, and success in the
  // last frame still counts.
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

// All the checks come before the press, so a refused tap leaves the finger up and runs no frame.
void Driver::Tap(Node node) {
  if (!node.IsActive()) {
    throw DriverError(PathOf(node) + " is hidden");
  }
  const Vec2 center = node.CanvasRect().Center();
  if (!kCanvas.Contains(center)) {
    throw DriverError(PathOf(node) + " is off screen");
  }
  if (const Node hit = HitTest(center); !Reaches(hit, node, center)) {
    throw DriverError(PathOf(node) + (hit ? " is covered by " + PathOf(hit) : " is out of sight"));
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
  const Node node = path.empty() ? Node() : FindNumbered(path);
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

// Example: among "Tip", "Box", "Tip" the last has one earlier namesake and becomes "Tip[2]", while
// the first stays "Tip".
std::string Driver::StepOf(Node node) {
  int earlier = 0;
  for (const Node sibling : ChildrenOf(node.Parent())) {
    if (sibling == node) {
      break;
    }
    earlier += sibling.Name() == node.Name() ? 1 : 0;
  }
  return earlier == 0 ? node.Name() : fmt::format("{}[{}]", node.Name(), earlier + 1);
}

std::string Driver::PathOf(Node node) {
  const Node parent = node.Parent();
  return parent ? PathOf(parent) + "/" + StepOf(node) : StepOf(node);
}

void Driver::Shot(const std::filesystem::path& file) const {
  SaveScreenshot(file);
}

// The base version always throws; a driver whose host records its calls overrides it.
std::vector<HostCall> Driver::TakeHostCalls() {
  throw DriverError("this host does not note the calls made into it");
}

void Driver::Callback(std::string method, std::string text) {
  if (method.empty()) {
    throw DriverError("a callback needs a method");
  }
  Host::PostCallback(std::move(method), std::move(text));
  Frame();
}

void Driver::Pause() {
  // The exchange sets the flag and tests its old value in one go. When it throws, the flag already
  // had that value, so the state is unchanged.
  if (std::exchange(paused, true)) {
    throw DriverError("the app is in the background already");
  }
  ReportPause(true);
  Frame();
}

void Driver::Resume() {
  if (!std::exchange(paused, false)) {
    throw DriverError("the app is not in the background");
  }
  ReportPause(false);
  Frame();
}

// Unlike the other actions this runs no frame, so the scene can react only once a later command
// runs one.
void Driver::Reach(Reachability reachability) {
  SetInternetReachability(reachability);
}

}  // namespace Drive
