/*
 * Walks parsed elements with a Scope of variables and builds the plain tree from them. Expand
 * takes the definitions out of the root first, so a part may be used above the place where it is
 * written. ExpandAll and ExpandOne then recurse into each other, and a use or a repeat leads back
 * to ExpandAll with a scope of its own. Sources are read by const reference and results are new
 * elements, because the same part or body may be expanded many times.
 */
#include "content/expander.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "content/expression.h"

namespace Content {
namespace {

using Elements = std::vector<Element>;

// Styles and parts both count from 0, so 25 levels pass and the 26th throws, which turns an
// endless cycle into an error.
constexpr int kDeepestNesting = 24;

// What is in force at one place of the walk. Copies share the elements behind slot, so content
// taken through one copy is gone for the others.
struct Scope {
  Variables variables;
  // What <slot/> stands for.
  Elements* slot = nullptr;
  // The <use> elements that led here, for error messages.
  std::string trail;
  int depth = 0;
};

void Append(Elements& to, Elements from) {
  std::ranges::move(from, std::back_inserter(to));
}

// Removes and returns the elements that match.
Elements Extract(Elements& from, auto matches) {
  Elements taken;
  Elements kept;
  for (Element& element : from) {
    (matches(element) ? taken : kept).push_back(std::move(element));
  }
  from = std::move(kept);
  return taken;
}

// Gives `target` the attributes and the children of a <use> or a <set>.
void Override(Element& target, Element change) {
  // Taken first, so that "as" renames the target and is not set on it as an attribute.
  target.tag = change.Take("as", target.tag);
  for (auto& [name, value] : change.attributes) {
    target.Set(name, std::move(value));
  }
  Append(target.children, std::move(change.children));
}

// Follows the path down by the name attributes of the children: for "body/title" it finds "body",
// then calls itself on that child with "title". The first child of a name is the one changed.
void ApplySet(Element& root, Element set, std::string_view path) {
  const std::string_view name = path.substr(0, path.find('/'));
  const auto child = std::ranges::find_if(root.children, [name](const Element& candidate) {
    return candidate.Find("name") && candidate.Need("name") == name;
  });
  if (child == root.children.end()) {
    throw SourceError(set.origin, fmt::format("the part has no node '{}'", name));
  }
  if (name.size() < path.size()) {
    ApplySet(*child, std::move(set), path.substr(name.size() + 1));
  } else if (IsTrue(set.Take("remove"))) {
    root.children.erase(child);
  } else {
    child->origin += ", set at " + set.origin;
    Override(*child, std::move(set));
  }
}

class Expander {
 public:
  Expander(const Library& library, Dialect dialect) : library(library), dialect(dialect) {}

  Elements ExpandAll(const Elements& sources, const Scope& outer) const {
    Elements out;
    // Copied only when a <let> changes it.
    std::optional<Scope> own;
    for (const Element& source : sources) {
      if (source.tag == "let") {
        // A let acts on the siblings after it and on what they contain, while the caller's scope
        // stays as it was.
        Bind(source, own ? *own : own.emplace(outer));
      } else {
        ExpandOne(source, own ? *own : outer, out);
      }
    }
    return out;
  }

 private:
  void ExpandOne(const Element& source, const Scope& scope, Elements& out) const {
    // Judged before anything else is worked out, so an element that is left out raises no faults
    // from its other attributes, and a part may use itself under a condition that turns false in
    // time. A with element yields nothing here because RowsOf reads it.
    const std::string* condition = source.Find("if");
    if (source.tag == "with" || (condition && !IsTrue(Evaluate(*condition, source, scope)))) {
      return;
    }
    Element element = Instantiate(source, scope);
    if (element.tag == "repeat") {
      Repeat(std::move(element), source.children, scope, out);
    } else if (element.tag == "slot" && scope.slot) {
      // The first slot takes the content and leaves the list empty, so a second one yields
      // nothing. Outside a part the pointer is null and the element is kept like any other.
      Append(out, std::exchange(*scope.slot, {}));
    } else {
      // Expanded in the caller's scope, so what stands inside a use sees the variables around it,
      // not the parameters of the part.
      element.children = ExpandAll(source.children, scope);
      if (element.tag == "use" && (dialect == Dialect::Template || element.Find("part"))) {
        Append(out, Use(std::move(element), scope));
      } else {
        out.push_back(std::move(element));
      }
    }
  }

  static std::string Evaluate(const std::string& text, const Element& source, const Scope& scope) {
    try {
      return Substitute(text, scope.variables);
    } catch (const std::invalid_argument& fault) {
      throw SourceError(source.origin + scope.trail, fault.what());
    }
  }

  // Makes each attribute a variable, which the attributes after it can use.
  static void Bind(const Element& source, Scope& scope) {
    for (const auto& [name, value] : source.attributes) {
      scope.variables[name] = Evaluate(value, source, scope);
    }
  }

  // The element without its children, with its expressions and styles worked out.
  Element Instantiate(const Element& source, const Scope& scope) const {
    Element element{.tag = source.tag,
                    .text = Evaluate(source.text, source, scope),
                    .origin = source.origin + scope.trail};
    for (const auto& [name, value] : source.attributes) {
      if (name != "if") {
        element.attributes.emplace_back(name, Evaluate(value, source, scope));
      }
    }
    if (dialect == Dialect::Template) {
      // Done before Use reads the attributes, so a style on a use can fill in the part's
      // parameters.
      ApplyStyles(element, element.Take("style"), 0);
    }
    return element;
  }

  // Fills in what the element does not say itself; a later style wins over an earlier one.
  void ApplyStyles(Element& element, const std::string& names, int depth) const {
    if (depth > kDeepestNesting) {
      throw SourceError(element.origin, fmt::format("style '{}' inherits from itself", names));
    }
    std::vector<std::string> styles = Words(names);
    // Only missing attributes are filled in, so the last name has to go first. With "a b", an
    // attribute in both comes from b, and the bases of b are also asked before a.
    std::ranges::reverse(styles);
    for (const std::string& styleName : styles) {
      const Element& style = Definition("style", styleName, element);
      for (const auto& [name, value] : style.attributes) {
        if (name != "name" && name != "style" && !element.Find(name)) {
          element.Set(name, value);
        }
      }
      if (const std::string* bases = style.Find("style")) {
        ApplyStyles(element, *bases, depth + 1);
      }
    }
  }

  const Element& Definition(const std::string& tag, const std::string& name,
                            const Element& user) const {
    const Element* definition = library.Find(tag, name);
    if (!definition) {
      throw SourceError(user.origin, fmt::format("unknown {} '{}'", tag, name));
    }
    return *definition;
  }

  Elements Use(Element use, const Scope& outer) const {
    const std::string name = use.Need("part");
    const Element& part = Definition("part", use.Take("part"), use);
    if (outer.depth > kDeepestNesting) {
      throw SourceError(part.origin, fmt::format("part '{}' uses itself", name));
    }
    // Taken out before the part is expanded, or a slot would put them into the tree.
    Elements sets = Extract(use.children, [](const Element& child) { return child.tag == "set"; });
    // The part starts without the caller's variables and sees only its own parameters.
    Scope scope{
        .slot = &use.children, .trail = ", used at " + use.origin, .depth = outer.depth + 1};
    // A default may use the parameters before it: with a="2" b="{a * 2}", a use that gives a="3"
    // gets 6 for b. Take removes each parameter from the use, so what is left over is meant for
    // the root.
    for (const auto& [parameter, fallback] : part.attributes) {
      if (parameter != "name") {
        scope.variables[parameter] =
            use.Find(parameter) ? use.Take(parameter) : Evaluate(fallback, part, scope);
      }
    }
    Elements roots = ExpandAll(part.children, scope);
    if (roots.size() == 1) {
      // Attributes that were no parameter and children that no slot took go to the single root.
      // The sets come after that, so their paths can also reach the added children.
      Override(roots.front(), std::move(use));
      for (Element& set : sets) {
        const std::string path = set.Take("path");
        ApplySet(roots.front(), std::move(set), path);
      }
    } else if (!use.attributes.empty() || !use.children.empty() || !sets.empty()) {
      throw SourceError(use.origin, fmt::format("part '{}' has no single root to change", name));
    }
    return roots;
  }

  void Repeat(Element repeat, const Elements& body, const Scope& outer, Elements& out) const {
    const std::string index = repeat.Take("index", "i");
    int position = Whole(repeat.Take("from", "1"), repeat);
    for (const Element& row : RowsOf(std::move(repeat), position, body)) {
      Scope scope = outer;
      scope.variables[index] = std::to_string(position++);
      // Bound after the index, so a row's values can use it, and a row variable of the same name
      // replaces it.
      Bind(row, scope);
      Append(out, ExpandAll(body, scope));
    }
  }

  // One element a turn, whose attributes are that turn's variables.
  Elements RowsOf(Element repeat, int first, const Elements& body) const {
    Elements rows;
    if (repeat.Find("to")) {
      // From 3 to 5 this is 5 - 3 + 1, three turns; an end below the start gives none.
      rows.resize(std::max(0, Whole(repeat.Take("to"), repeat) - first + 1));
    } else if (repeat.Find("in")) {
      const std::string each = repeat.Take("each", "it");
      for (std::string& word : Words(repeat.Take("in"))) {
        rows.push_back({.attributes = {{each, std::move(word)}}, .origin = repeat.origin});
      }
    } else {
      const Elements& table =
          repeat.Find("table") ? Definition("table", repeat.Take("table"), repeat).children : body;
      for (const Element& row : table) {
        if (row.tag == "with") {
          // The repeat's other attributes are the columns' defaults.
          rows.push_back({.attributes = repeat.attributes, .origin = row.origin});
          Override(rows.back(), row);
        }
      }
      if (rows.empty()) {
        throw SourceError(repeat.origin, "<repeat> needs 'to', 'in', 'table' or <with> rows");
      }
      return rows;
    }
    // Whatever is left was not used by this kind of repeat. Rows from a table or from with
    // elements have returned above, since there the other attributes are defaults.
    if (!repeat.attributes.empty()) {
      throw SourceError(repeat.origin, fmt::format("<repeat> has no attribute '{}'",
                                                   repeat.attributes.front().first));
    }
    return rows;
  }

  static int Whole(const std::string& value, const Element& source) {
    constexpr double kLimit = 100'000;
    try {
      // The size is limited before the cast, so a huge number still fits an int, also in the sum
      // in RowsOf. A fraction is cut off toward zero.
      return static_cast<int>(std::clamp(ToNumber(value), -kLimit, kLimit));
    } catch (const std::invalid_argument& fault) {
      throw SourceError(source.origin, fault.what());
    }
  }

  const Library& library;
  Dialect dialect;
};

}  // namespace

void Library::Add(Element definition) {
  const std::pair key{definition.tag, definition.Need("name")};
  if (key.first != "part" && key.first != "table" && key.first != "style") {
    throw SourceError(definition.origin, fmt::format("<{}> is no definition", key.first));
  }
  if (const auto earlier = definitions.find(key); earlier != definitions.end()) {
    throw SourceError(definition.origin, fmt::format("{} '{}' is already defined at {}", key.first,
                                                     key.second, earlier->second.origin));
  }
  definitions.emplace(key, std::move(definition));
}

const Element* Library::Find(const std::string& tag, const std::string& name) const {
  if (const auto found = definitions.find({tag, name}); found != definitions.end()) {
    return &found->second;
  }
  // Only a miss is passed on, so a definition here hides one of the same name further out.
  return outer ? outer->Find(tag, name) : nullptr;
}

std::vector<Element> Expand(Element root, const Library& library, Dialect dialect) {
  Library own(&library);
  const auto isDefinition = [dialect](const Element& child) {
    return child.tag == "part" || child.tag == "table" ||
           (child.tag == "style" && dialect == Dialect::Template);
  };
  for (Element& definition : Extract(root.children, isDefinition)) {
    own.Add(std::move(definition));
  }
  const Expander expander(own, dialect);
  // A family gives only its children, while any other root is expanded itself. The walk starts
  // with no variables, no slot and a depth of 0.
  return expander.ExpandAll(root.tag == "family" ? root.children : Elements{root}, {});
}

}  // namespace Content
