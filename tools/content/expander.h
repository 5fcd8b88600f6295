// Turns a source with parts, repeats, styles and expressions into a plain tree.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/element.h"

namespace Content {

// Named <part>, <table> and <style> elements.
class Library {
 public:
  // What this library lacks is looked up in `outer`.
  explicit Library(const Library* outer = nullptr) : outer(outer) {}

  void Add(Element definition);
  // Null when there is none.
  const Element* Find(const std::string& tag, const std::string& name) const;

 private:
  const Library* outer;
  std::map<std::pair<std::string, std::string>, Element> definitions;
};

// In a picture `style` and <use href> keep their SVG meaning.
enum class Dialect { Template, Picture };

// The roots that a file yields: its own, or the children of its <family>. Definitions among the
// root's children are the file's own, and hide those of `library`.
std::vector<Element> Expand(Element root, const Library& library, Dialect dialect);

}  // namespace Content
