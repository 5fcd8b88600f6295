// A scrolling list of any length that has nodes only for the rows in sight.
#pragma once

#include <map>
#include <vector>

#include "engine/kit/callback.h"
#include "engine/widgets/scroll_view.h"

namespace Engine {

enum class Scroll { ToStart, Stay };

// Its rows are clones of its child "ItemTemplate". A row in use lies in "Viewport/Content" and is
// named after its index; it may have shown another index before, so a filler sets everything.
class ListView : public ScrollView {
 public:
  using RowFiller = Callback<Node, int>;

  // Fills the rows in sight now, and the others as they scroll in.
  void Show(int rowCount, RowFiller filler, Scroll scroll = Scroll::ToStart);
  // Fills the rows in sight again.
  void Refresh();

  int Count() const { return count; }
  // Empty while that row is out of sight.
  Node Row(int index) const;

  float spacing = 0;

 private:
  void OnLayout() override;
  void UpdateRows();
  void AddRow(int index);
  void Release(Node row);
  Node Template() const;
  float Pitch() const;

  int count = 0;
  RowFiller fill;
  std::map<int, Node> rows;
  std::vector<Node> spareRows;
};

}  // namespace Engine
