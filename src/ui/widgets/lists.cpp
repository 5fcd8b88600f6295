/*
 * Probes numbered names upwards from `first` and stops at the first gap, so Item1, Item2 and Item4
 * yield two nodes.
 */
#include "ui/widgets/lists.h"

namespace ZoHotfix {

std::vector<Node> NumberedChildren(Node parent, std::string_view pattern, int first) {
  std::vector<Node> nodes;
  while (const Node next = parent.TryFind(Format(pattern, first + std::ssize(nodes)))) {
    nodes.push_back(next);
  }
  return nodes;
}

}  // namespace ZoHotfix
