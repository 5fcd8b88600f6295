/*
 * Makes a picture complete in itself: shared elements that it refers to are copied into a new defs
 * element, and gradient shorthands become real gradients there. CompletePicture checks the root,
 * lets a Completer walk it and appends the gathered defs at the end. Copied elements are completed
 * in the same way, so what they refer to comes along too.
 */
#include "content/pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <set>

#include "engine/geometry.h"

namespace Content {
namespace {

struct Shorthand {
  std::string_view opening;
  std::string_view element;
};

constexpr Shorthand kShorthands[] = {
    {"down(", R"(<linearGradient x2="0" y2="1"/>)"},
    {"across(", R"(<linearGradient/>)"},
    {"diagonal(", R"(<linearGradient x2="1" y2="1"/>)"},
    {"radial(", R"(<radialGradient/>)"},
    {"orb(", R"(<radialGradient cx="0.36" cy="0.3" r="0.78"/>)"},
};

// `stops` is "#FFF, #F00 30%, #000"; a stop without an offset has that of an even spread.
Element MakeGradient(const Shorthand& kind, std::string_view stops, const std::string& origin) {
  Element gradient = ParseXml(kind.element, origin);
  // Two commas make two gaps, so the stops of "#FFF, #F00 30%, #000" get 0.000, 30% and 1.000. The
  // minimum of 1 avoids a division by zero for a single stop.
  const auto gaps = static_cast<double>(std::max<ptrdiff_t>(1, std::ranges::count(stops, ',')));
  for (const auto stop : std::views::split(stops, ',')) {
    const std::vector<std::string> words = Words({stop.begin(), stop.end()});
    if (words.empty() || words.size() > 2 || !Engine::Color::Parse(words.front())) {
      throw SourceError(origin, fmt::format("bad gradient stops '{}'", stops));
    }
    const std::string even =
        fmt::format("{:.3f}", static_cast<double>(gradient.children.size()) / gaps);
    gradient.children.push_back({.tag = "stop",
                                 .attributes = {{"offset", words.size() == 2 ? words[1] : even},
                                                {"stop-color", words[0]}}});
  }
  return gradient;
}

// The id that an attribute refers to; empty when it refers to none.
std::string ReferenceIn(const Attribute& attribute) {
  constexpr std::string_view kUrl = "url(#";
  const auto& [name, value] = attribute;
  if (value.starts_with(kUrl)) {
    // For "url(#a)" the closing bracket is at 6 and the opening is 5 long, which leaves one
    // character, "a".
    return value.substr(kUrl.size(), value.find(')') - kUrl.size());
  }
  return name == "href" && value.starts_with('#') ? value.substr(1) : "";
}

class Completer {
 public:
  explicit Completer(const SharedDefs& shared) : shared(shared) {}

  void Complete(Element& tree) {
    // The ids of the whole tree are gathered first, so a reference to an element further down is
    // not looked up in shared.
    tree.Walk([this](const Element& element) {
      if (const std::string* id = element.Find("id")) {
        known.insert(*id);
      }
    });
    tree.Walk([this](Element& element) {
      for (Attribute& attribute : element.attributes) {
        // Comes before the shorthand is written out, so the id made there is not looked up.
        Import(ReferenceIn(attribute), element.origin);
        if (attribute.first == "fill" || attribute.first == "stroke") {
          WriteOutShorthand(attribute.second, element.origin);
        }
      }
    });
  }

  Element defs{.tag = "defs"};

 private:
  void Import(const std::string& id, const std::string& origin) {
    if (id.empty() || known.contains(id)) {
      return;
    }
    const auto found = shared.find(id);
    if (found == shared.end()) {
      throw SourceError(origin, fmt::format("nothing has the id '{}'", id));
    }
    Element copy = found->second;
    // Adds the ids in the copy to known, so a further reference to one of them does not import it
    // again, and puts what the copy needs into defs ahead of it.
    Complete(copy);
    defs.children.push_back(std::move(copy));
  }

  void WriteOutShorthand(std::string& paint, const std::string& origin) {
    for (const Shorthand& kind : kShorthands) {
      if (paint.starts_with(kind.opening) && paint.ends_with(')')) {
        // The list only grows, and by this gradient each time, so no two of the ids made here are
        // equal.
        const std::string id = fmt::format("paint-{}", defs.children.size());
        const std::string stops(paint.begin() + std::ssize(kind.opening), paint.end() - 1);
        defs.children.push_back(MakeGradient(kind, stops, origin));
        defs.children.back().Set("id", id);
        paint = fmt::format("url(#{})", id);
      }
    }
  }

  const SharedDefs& shared;
  std::set<std::string> known;
};

}  // namespace

void CompletePicture(Element& svg, const SharedDefs& shared) {
  if (svg.tag != "svg" || !svg.Find("width") || !svg.Find("height")) {
    throw SourceError(svg.origin, "a picture is an <svg> with a width and a height");
  }
  Completer completer(shared);
  completer.Complete(svg);
  // Done after the walk, which must not have the children changed under it.
  svg.children.push_back(std::move(completer.defs));
  svg.Set("xmlns", "http://www.w3.org/2000/svg");
}

}  // namespace Content
