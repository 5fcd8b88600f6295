/*
 * Lays a flat list of items out over the rows of a list view. Show filters and caps the entries
 * into `currentShowItems`, and the list view gets FillRow to fill its rows from there. CellOf
 * reverses FillRow's index arithmetic, so the two must change together.
 */
#include "ui/widgets/bag_grid.h"

#include "engine/widgets/button.h"
#include "ui/services/pictures.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/reward_slots.h"

namespace ZoHotfix {
namespace {

// 100 / 5 + 1 is 21 rows, so the last one holds nothing but empty frames.
constexpr int kRowCount = BagGrid::MaxBagCount / BagGrid::PerRows + 1;
constexpr int kQualityOfEmptyCell = 1;

Node CellIn(Node row, int column) {
  return row.Find(Format("Item{0}", column + 1));
}

}  // namespace

void BagGrid::Show(const std::vector<ItemInfo>& entries, Scroll scroll) {
  currentShowItems.clear();
  for (const ItemInfo& entry : entries) {
    if (entry.Num > 0 && std::ssize(currentShowItems) < MaxBagCount) {
      currentShowItems.push_back(entry);
    }
  }
  GetNode().Get<ListView>()->Show(kRowCount, {this, &BagGrid::FillRow}, scroll);
}

Node BagGrid::CellOf(int64_t itemId) const {
  const auto entry = std::ranges::find(currentShowItems, itemId, &ItemInfo::ItemId);
  const auto index = static_cast<int>(entry - currentShowItems.begin());
  // Index 7 gives row 1 and column 2, the cell "Item3". An unlisted id gives an index past the
  // end, which the return below turns into an empty node.
  const Node row = GetNode().Get<ListView>()->Row(index / PerRows);
  return entry != currentShowItems.end() && row ? CellIn(row, index % PerRows) : Node();
}

void BagGrid::FillRow(Node row, int index) {
  for (int column = 0; column < PerRows; ++column) {
    const size_t place = index * PerRows + column;
    FillCell(CellIn(row, column),
             place < currentShowItems.size() ? &currentShowItems[place] : nullptr);
  }
}

void BagGrid::FillCell(Node cell, const ItemInfo* entry) {
  cell.Find("Icon").SetActive(entry != nullptr);
  cell.Find("Num").SetActive(entry != nullptr);
  if (entry) {
    ShowReward(cell, entry->ItemId, entry->Num, {.quality = "Quality"});
    // The tap captures the id by value, because `entry` points into a vector that the next Show
    // rebuilds.
    cell.Get<Button>()->OnClick.Replace([onTap = onTap, id = entry->ItemId] { onTap(id); });
  } else {
    ShowQualityFrame(cell.Find<Image>("Quality"), kQualityOfEmptyCell);
    cell.Get<Button>()->OnClick.Clear();
  }
}

}  // namespace ZoHotfix
