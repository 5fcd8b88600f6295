#include "drive/commands.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/input.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

namespace Drive {

using namespace Engine;

namespace {

using Json = nlohmann::ordered_json;

template <size_t kCount>
std::array<double, kCount> ReadNumbers(std::string_view arguments) {
  std::istringstream words{std::string(arguments)};
  std::array<double, kCount> numbers{};
  for (double& number : numbers) {
    words >> number;
  }
  std::string extra;
  if (!words || words >> extra) {
    throw DriverError(fmt::format("expected {} number(s), not \"{}\"", kCount, arguments));
  }
  return numbers;
}

Vec2 ReadPoint(std::string_view arguments) {
  const auto [x, y] = ReadNumbers<2>(arguments);
  return {static_cast<float>(x), static_cast<float>(y)};
}

double ReadSeconds(std::string_view arguments) {
  const auto [seconds] = ReadNumbers<1>(arguments);
  if (seconds < 0) {
    throw DriverError("cannot wait for a negative time");
  }
  return seconds;
}

// A field's is what it shows, so a password stays masked.
Json TextOf(Node node) {
  const Ref<Text> text = node.TryFind<Text>(node.TryGet<InputField>() ? "Text" : "");
  return text ? Json(text->GetText()) : Json();
}

void Get(Driver& driver, std::string_view path, Json& answer) {
  const Node node = driver.Find(path);
  answer["active"] = node.IsActive();
  answer["text"] = TextOf(node);
  answer["x"] = node.CanvasPosition().x;
  answer["y"] = node.CanvasPosition().y;
  answer["children"] = Json::array();
  for (const Node child : node.Children()) {
    answer["children"].push_back(child.Name());
  }
}

void ListActive(const std::vector<Node>& nodes, const std::string& prefix, Json& list) {
  for (const Node node : nodes) {
    if (node.IsActive()) {
      const std::string path = prefix + node.Name();
      list.push_back(
          {{"path", path}, {"text", TextOf(node)}, {"button", PressTargetOf(node) == node}});
      ListActive(node.Children(), path + "/", list);
    }
  }
}

void Tree(Driver& driver, std::string_view path, Json& answer) {
  Json& list = answer["nodes"] = Json::array();
  if (path.empty()) {
    ListActive(Node::Roots(), "", list);
  } else {
    ListActive(driver.Find(path).Children(), std::string(path) + "/", list);
  }
}

struct Command {
  std::string_view name;
  std::string_view usage;
  std::string_view effect;
  void (*run)(Driver& driver, std::string_view arguments, Json& answer);
};

constexpr Command kCommands[] = {
    {"wait", "SECONDS", "runs frames of 10 ms",
     [](Driver& driver, std::string_view rest, Json&) { driver.Wait(ReadSeconds(rest)); }},
    {"tap", "PATH", "presses and releases at the node's centre",
     [](Driver& driver, std::string_view rest, Json&) { driver.Tap(rest); }},
    {"type", "TEXT", "types into the focused field",
     [](Driver& driver, std::string_view rest, Json&) { driver.Type(rest); }},
    {"down", "X Y", "puts the finger down, in canvas units",
     [](Driver& driver, std::string_view rest, Json&) { driver.Down(ReadPoint(rest)); }},
    {"move", "X Y", "moves the finger",
     [](Driver& driver, std::string_view rest, Json&) { driver.Move(ReadPoint(rest)); }},
    {"up", "", "lifts the finger", [](Driver& driver, std::string_view, Json&) { driver.Up(); }},
    {"get", "PATH", "tells a node's state, text, position and children", Get},
    {"tree", "[PATH]", "lists the active nodes below", Tree},
    {"shot", "FILE", "writes the frame as a PNG",
     [](Driver& driver, std::string_view rest, Json&) { driver.Shot(rest); }},
};

Json Run(Driver& driver, std::string_view line) {
  const std::string_view name = line.substr(0, line.find(' '));
  const auto command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) {
    throw DriverError(fmt::format("unknown command \"{}\"", name));
  }
  Json answer{{"ok", true}};
  command->run(driver, line.substr(std::min(name.size() + 1, line.size())), answer);
  return answer;
}

}  // namespace

std::string RunCommand(Driver& driver, std::string_view line) {
  line.remove_suffix(line.ends_with('\r') ? 1 : 0);
  Json answer;
  try {
    answer = Run(driver, line);
  } catch (const std::exception& error) {
    answer = {{"ok", false}, {"error", error.what()}};
  }
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DescribeCommands() {
  std::string text;
  for (const Command& command : kCommands) {
    text += fmt::format("  {:<5}{:<9}{}\n", command.name, command.usage, command.effect);
  }
  return text;
}

}  // namespace Drive
