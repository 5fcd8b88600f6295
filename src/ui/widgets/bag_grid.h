// The grid of item cells that the bag and the appraisal office show.
#pragma once

#include <vector>

#include "core/namespaces.h"
#include "engine/widgets/list_view.h"
#include "proto/common/records.h"

namespace ZoHotfix {

// It always shows its full capacity: the cells after the last entry are empty frames.
class BagGrid : public Behaviour {
 public:
  static constexpr int MaxBagCount = 100;
  static constexpr int PerRows = 5;

  // On the node of a list whose rows hold "Item1" to "Item5". `onTap` is given the item's id.
  explicit BagGrid(Callback<int64_t> onTap) : onTap(std::move(onTap)) {}

  // Lists the first entries that the player has any of.
  void Show(const std::vector<ItemInfo>& entries, Scroll scroll);
  bool IsEmpty() const { return currentShowItems.empty(); }
  // Empty when the item is not listed or has scrolled out of sight.
  Node CellOf(int64_t itemId) const;

 private:
  void FillRow(Node row, int index);
  void FillCell(Node cell, const ItemInfo* entry);

  Callback<int64_t> onTap;
  std::vector<ItemInfo> currentShowItems;
};

}  // namespace ZoHotfix
