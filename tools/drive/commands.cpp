/*
 * Turns one line of text into a call on the driver and its outcome into one line of JSON. The line
 * is split at the first space; the word before it picks a row of the command table, and the rest
 * goes unparsed to that row's function, which reads it and may add members to the answer. Bad
 * input is reported by throwing, and RunCommand turns the exception into an error answer, so a
 * failed command does not end the session. The same table feeds the help text.
 */
#include "drive/commands.h"

#include <fmt/core.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/scene/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace Drive {

using namespace Engine;

namespace {

using Json = nlohmann::ordered_json;

// Takes exactly kCount numbers. Too few, or a word that is no number, leaves the stream failed;
// too many are caught by reading one more word, so "3 4 5" is refused where two are wanted.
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
  // An input field keeps its text on a child named "Text", so that is where it is looked up.
  const Ref<Text> text = node.TryFind<Text>(node.TryGet<InputField>() ? "Text" : "");
  // Null means that there is no text component, which differs from a text that is empty.
  return text ? Json(text->GetText()) : Json();
}

// Floats as they were written, 0.48 rather than 0.4799999893.
double Tidy(float value) {
  // Four decimal places: the float nearest 0.48 times 10000 rounds to 4800, and dividing in double
  // gives 0.48 again.
  constexpr double kSteps = 10'000;
  return std::round(value * kSteps) / kSteps;
}

Json TidyOrNull(const std::optional<float>& value) {
  return value ? Json(Tidy(*value)) : Json();
}

// Members that depend on a component the node lacks are null, not zero, so a missing slider can be
// told from one at 0. The node may be hidden, as Find accepts those too.
void Get(Driver& driver, std::string_view path, Json& answer) {
  const Node node = driver.Find(path);
  answer["active"] = node.IsActive();
  answer["text"] = TextOf(node);
  answer["x"] = Tidy(node.CanvasPosition().x);
  answer["y"] = Tidy(node.CanvasPosition().y);
  answer["children"] = Json::array();
  for (const Node child : node.Children()) {
    answer["children"].push_back(child.Name());
  }
  answer["rotation"] = Tidy(node.Rotation());
  answer["scale"] = {Tidy(node.Scale().x), Tidy(node.Scale().y)};
  const Ref<Slider> slider = node.TryGet<Slider>();
  answer["slider"] = TidyOrNull(slider ? std::optional(slider->GetValue()) : std::nullopt);
  const Ref<Image> image = node.TryGet<Image>();
  answer["fill"] = TidyOrNull(image ? std::optional(image->fillAmount) : std::nullopt);
  answer["picture"] = image && image->sprite ? Json(image->sprite->Name()) : Json();
  const Ref<Graphic> graphic = node.TryGet<Graphic>();
  answer["taps"] = graphic && graphic->IsEnabled() && graphic->catchesTouches;
  // True only for the node that takes the press itself; a label inside a button gives false.
  answer["button"] = PressTargetOf(node) == node;
}

// Parents come before their children. A hidden node is left out with everything below it.
void ListActive(const std::vector<Node>& nodes, const std::string& prefix, Json& list) {
  for (const Node node : nodes) {
    if (node.IsActive()) {
      // StepOf counts hidden siblings as well, so each path can be handed back to Driver::Find:
      // the second "Tip" is "Tip[2]" even while the first is hidden.
      const std::string path = prefix + Driver::StepOf(node);
      list.push_back(
          {{"path", path}, {"text", TextOf(node)}, {"button", PressTargetOf(node) == node}});
      ListActive(node.Children(), path + "/", list);
    }
  }
}

void Tree(Driver& driver, std::string_view path, Json& answer) {
  // Nothing else may be added to `answer` while this reference is in use: ordered_json keeps its
  // members in a vector, and a new key could move them.
  Json& list = answer["nodes"] = Json::array();
  if (path.empty()) {
    ListActive(Node::Roots(), "", list);
  } else {
    // The named node itself is not listed, and the paths begin with the path as it was given.
    ListActive(driver.Find(path).Children(), std::string(path) + "/", list);
  }
}

void ListSounds(Json& answer) {
  Json& list = answer["sounds"] = Json::array();
  std::vector<Node> nodes = Node::Roots();
  // The vector doubles as a breadth-first queue that grows during the loop, so it is walked by
  // index; an iterator would be invalidated by the insertion.
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].IsActive()) {
      // Skipping here also keeps the children from being queued, so sounds below a hidden node are
      // not listed.
      continue;
    }
    for (const Ref<Behaviour>& behaviour : nodes[i].Behaviours()) {
      const Ref<AudioSource> source = behaviour.As<AudioSource>();
      if (source && source->IsPlaying()) {
        list.push_back({{"clip", source->clip ? Json(source->clip->name) : Json()},
                        {"volume", Tidy(source->Volume())},
                        {"loop", source->loop},
                        {"mute", source->IsMuted()}});
      }
    }
    const std::vector<Node> children = nodes[i].Children();
    nodes.insert(nodes.end(), children.begin(), children.end());
  }
}

void ListHostCalls(Driver& driver, Json& answer) {
  Json& list = answer["calls"] = Json::array();
  for (const HostCall& call : driver.TakeHostCalls()) {
    list.push_back({{"method", call.method}, {"arguments", call.arguments}});
  }
}

void Callback(Driver& driver, std::string_view arguments) {
  // Only the first space separates, so the text may contain more of them. "wxLoginCallback 0|c1"
  // gives the method "wxLoginCallback" and the text "0|c1"; without a space the text is empty.
  const size_t space = arguments.find(' ');
  driver.Callback(std::string(arguments.substr(0, space)),
                  space == std::string_view::npos ? "" : std::string(arguments.substr(space + 1)));
}

void Reach(Driver& driver, std::string_view arguments) {
  if (arguments != "0" && arguments != "1") {
    throw DriverError(fmt::format("expected 0 (no network) or 1, not \"{}\"", arguments));
  }
  driver.Reach(arguments == "0" ? Reachability::None : Reachability::LocalNetwork);
}

void ExpectNothing(std::string_view arguments) {
  if (!arguments.empty()) {
    throw DriverError(fmt::format("expected nothing after the command, not \"{}\"", arguments));
  }
}

// `run` is a plain function pointer, so a row can hold a named function or a lambda without
// captures, and the table can be constexpr.
struct Command {
  std::string_view name;
  std::string_view usage;
  std::string_view effect;
  void (*run)(Driver& driver, std::string_view arguments, Json& answer);
};

// A new row is all that a new command needs, as both the lookup and the help read this table.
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
    {"get", "PATH",
     "tells a node's state, text, place, children, turn, scale, slider, fill, picture, taps", Get},
    {"tree", "[PATH]", "lists the active nodes below, each with the path that names it", Tree},
    {"shot", "FILE", "writes the frame as a PNG",
     [](Driver& driver, std::string_view rest, Json&) { driver.Shot(rest); }},
    {"sounds", "", "lists the playing sounds: clip, volume, loop, mute",
     [](Driver&, std::string_view rest, Json& answer) {
       ExpectNothing(rest);
       ListSounds(answer);
     }},
    {"host", "", "lists the calls made into the host since the last host, secrets masked",
     [](Driver& driver, std::string_view rest, Json& answer) {
       ExpectNothing(rest);
       ListHostCalls(driver, answer);
     }},
    {"callback", "METHOD TEXT", "delivers a callback of the host, such as wxLoginCallback 0|c1",
     [](Driver& driver, std::string_view rest, Json&) { Callback(driver, rest); }},
    {"pause", "", "sends the app to the background; wait lets time pass there",
     [](Driver& driver, std::string_view rest, Json&) {
       ExpectNothing(rest);
       driver.Pause();
     }},
    {"resume", "", "brings the app back from the background",
     [](Driver& driver, std::string_view rest, Json&) {
       ExpectNothing(rest);
       driver.Resume();
     }},
    {"reach", "0|1", "sets the network state that the heartbeat reads: 0 is none",
     [](Driver& driver, std::string_view rest, Json&) { Reach(driver, rest); }},
};

Json Run(Driver& driver, std::string_view line) {
  const std::string_view name = line.substr(0, line.find(' '));
  const auto command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) {
    throw DriverError(fmt::format("unknown command \"{}\"", name));
  }
  // ordered_json keeps the order of insertion, so "ok" comes first in the output.
  Json answer{{"ok", true}};
  // The bound matters for a bare command: "up" would ask for position 3 of a text of 2, where
  // substr throws. With it the arguments are empty.
  command->run(driver, line.substr(std::min(name.size() + 1, line.size())), answer);
  return answer;
}

}  // namespace

std::string RunCommand(Driver& driver, std::string_view line) {
  // Lets input with CRLF line ends through; otherwise the "\r" would stick to the last argument.
  line.remove_suffix(line.ends_with('\r') ? 1 : 0);
  Json answer;
  try {
    answer = Run(driver, line);
  } catch (const std::exception& error) {
    // Replaces the whole answer, so members filled in before the exception do not leak out.
    answer = {{"ok", false}, {"error", error.what()}};
  }
  // Without indentation the dump stays on one line. Invalid UTF-8, in a node's name for instance,
  // is replaced rather than thrown about, which matters as this call is outside the try.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DescribeCommands() {
  std::string text;
  for (const Command& command : kCommands) {
    // The columns are wider than the longest name, "callback" with 8, and the longest usage,
    // "METHOD TEXT" with 11. Longer ones would run into the next column.
    text += fmt::format("  {:<9}{:<13}{}\n", command.name, command.usage, command.effect);
  }
  return text;
}

}  // namespace Drive
