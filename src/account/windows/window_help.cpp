/*
 * Fills a grid with the known items and monsters, one per cell, each time the window opens. Open
 * filters a copy of the item configs by id, and FillCell shows either an animated model or a
 * picture. The data comes from BagComponent, and nothing is asked of the server here.
 */
#include "account/windows/window_help.h"

#include "account/model/bag_component.h"
#include "engine/motion/animator.h"
#include "shell/resources/kw_resources.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kFirstCollectable = 1000;
constexpr int kMonsterType = 99;

constexpr int64_t kSmallModels[] = {3002, 4001, 4003, 5001, 6001, 7001, 8002, 8004, 8006, 9004};

// The models differ in size, and these scales make each fill a cell.
float ScaleOf(int64_t monsterId) {
  if (std::ranges::count(kSmallModels, monsterId) > 0) {
    return 0.3f;
  }
  if (monsterId == 8007 || monsterId == 9006) {
    return 0.1f;
  }
  // A monster named in none of these cases gets 0.2. So 3002 gives 0.3, 9006 gives 0.1 and 8001
  // gives 0.15.
  return monsterId == 8001 ? 0.15f : 0.2f;
}

}  // namespace

void Window_Help::Init() {
  OnSilentTap(btnClose, &Window_Help::Close);
}

void Window_Help::Open() {
  AWindow::Open();
  std::vector<ItemInfo> configs = BagComponent::Instance()->AllItemInfo;
  // Ids below 1000 are left out: 999 goes and 1000 stays. The list is a copy, so BagComponent
  // keeps them all.
  std::erase_if(configs, [](const ItemInfo& config) { return config.ItemId < kFirstCollectable; });
  ShowGrid(ScrollViewList, "Item{0}", std::move(configs), this, &Window_Help::FillCell);
}

// A monster of which this client has no model is shown by its picture.
void Window_Help::FillCell(Node cell, const ItemInfo& config) {
  cell.Find<Text>("Name")->SetText(config.Name);
  const Node model = config.Type == kMonsterType
                         ? KwResources::Load<Node>(Format("Templates/Monster/{0}", config.ItemId))
                         : Node();
  const Node figure = cell.Find("Anim");
  // Both nodes are set in either case, so a cell that was filled before cannot show a model and a
  // picture together.
  figure.SetActive(static_cast<bool>(model));
  cell.Find("Img").SetActive(!model);
  if (model) {
    figure.Get<Animator>()->SetModel(model);
    figure.Get<Animator>()->Play("idle", Loop::Forever);
    figure.SetScale(ScaleOf(config.ItemId));
  } else {
    ShowItemIcon(cell.Find<Image>("Img"), config.ItemId);
  }
}

}  // namespace ZoHotfix
