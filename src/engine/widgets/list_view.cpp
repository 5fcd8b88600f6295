#include "engine/widgets/list_view.h"

#include "engine/console.h"

namespace Engine {

void ListView::Show(int rowCount, RowFiller filler, Scroll scroll) {
  count = std::max(rowCount, 0);
  fill = std::move(filler);
  Template().Hide();

  const float length = std::max(0.0f, static_cast<float>(count) * Pitch() - spacing);
  const Vec2 view = Viewport().Size();
  Content().SetSize(horizontal ? Vec2{length, view.y} : Vec2{view.x, length});
  ScrollTo(scroll == Scroll::ToStart ? 0 : Offset());
  Refresh();
}

void ListView::Refresh() {
  // Last first, so that each row is handed out again for the index that it had.
  while (!rows.empty()) {
    Release(rows.extract(std::prev(rows.end())).mapped());
  }
  UpdateRows();
}

Node ListView::Row(int index) const {
  const auto found = rows.find(index);
  return found == rows.end() ? Node() : found->second;
}

void ListView::OnLayout() {
  ScrollView::OnLayout();
  UpdateRows();
}

void ListView::UpdateRows() {
  const float pitch = Pitch();
  const int first = static_cast<int>(Offset() / pitch);
  const int end = static_cast<int>(std::ceil((Offset() + Along(Viewport().Size())) / pitch));
  for (auto row = rows.begin(); row != rows.end();) {
    const bool inSight = row->first >= first && row->first < end;
    if (!inSight) {
      Release(row->second);
    }
    row = inSight ? std::next(row) : rows.erase(row);
  }
  for (int index = first; index < std::min(end, count); ++index) {
    if (!rows.contains(index)) {
      AddRow(index);
    }
  }
}

void ListView::AddRow(int index) {
  if (spareRows.empty()) {
    spareRows.push_back(Template().Clone(Content()));
  }
  const Node row = spareRows.back();
  spareRows.pop_back();
  rows[index] = row;

  const float start = static_cast<float>(index) * Pitch();
  const Rect own = row.LocalRect();
  const Vec2 edge = horizontal ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
  row.SetAnchors({edge, edge});
  row.SetSize(own.Size());
  row.SetAnchoredPosition((horizontal ? Vec2{start, 0} : Vec2{0, -start}) - own.At(edge));
  row.SetName(std::to_string(index));
  row.Show();
  Guarded([&] { fill(row, index); });
}

void ListView::Release(Node row) {
  row.Hide();
  row.SetName("Spare");
  spareRows.push_back(row);
}

Node ListView::Template() const {
  return GetNode().Find("ItemTemplate");
}

float ListView::Pitch() const {
  return std::max(Along(Template().Size()) + spacing, 1.0f);
}

}  // namespace Engine
