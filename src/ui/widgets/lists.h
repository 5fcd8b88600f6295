// Binding data to the rows of a list, the cells of a grid or a fixed set of slots. A filler is a
// method that takes the node, the item and, if it likes, the item's index.
#pragma once

#include <functional>
#include <vector>

#include "core/text/format.h"
#include "engine/widgets/list_view.h"

namespace ZoHotfix {

// The nodes below `parent` that "Item{0}" names for 1, 2, 3 and so on, as far as they exist.
std::vector<Node> NumberedChildren(Node parent, std::string_view pattern = "{0}", int first = 1);

template <class Owner, class Filler, class Item>
void FillWith(Owner* owner, Filler fill, Node node, const Item& item, int index) {
  if constexpr (std::invocable<Filler, Owner*, Node, const Item&, int>) {
    std::invoke(fill, owner, node, item, index);
  } else {
    std::invoke(fill, owner, node, item);
  }
}

// From the item at `firstIndex` on. Slots beyond the items are hidden, and items beyond the slots
// are dropped.
template <class Items, class Owner, class Filler>
void ShowSlots(const std::vector<Node>& slots, const Items& items, Owner* owner, Filler fill,
               size_t firstIndex = 0) {
  for (size_t i = 0; i < slots.size(); ++i) {
    const size_t index = firstIndex + i;
    slots[i].SetActive(index < items.size());
    if (index < items.size()) {
      FillWith(owner, fill, slots[i], items[index], static_cast<int>(index));
    }
  }
}

// The list keeps its own copy of the items, so they may come straight from a push.
template <class Item, class Owner, class Filler>
void ShowList(const Ref<ListView>& list, std::vector<Item> items, Owner* owner, Filler fill,
              Scroll scroll = Scroll::ToStart) {
  const auto count = static_cast<int>(items.size());
  auto fillRow = [owner, fill, items = std::move(items)](Node row, int index) {
    FillWith(owner, fill, row, items[index], index);
  };
  list->Show(count, {owner, std::move(fillRow)}, scroll);
}

// The same, for a list whose rows hold the cells that `cellPattern` names from 1 on.
template <class Item, class Owner, class Filler>
void ShowGrid(const Ref<ListView>& list, std::string cellPattern, std::vector<Item> items,
              Owner* owner, Filler fill, Scroll scroll = Scroll::ToStart) {
  const Node sampleRow = list->GetNode().Find("ItemTemplate");
  const size_t perRow = std::max<size_t>(NumberedChildren(sampleRow, cellPattern).size(), 1);
  const auto rows = static_cast<int>((items.size() + perRow - 1) / perRow);
  auto fillRow = [=, items = std::move(items)](Node row, int index) {
    ShowSlots(NumberedChildren(row, cellPattern), items, owner, fill, index * perRow);
  };
  list->Show(rows, {owner, std::move(fillRow)}, scroll);
}

}  // namespace ZoHotfix
