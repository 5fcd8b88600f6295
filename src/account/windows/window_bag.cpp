/*
 * Shows the player's items in a grid, first from what BagComponent already holds and again
 * whenever AllBagInfo arrives, while a tap on a cell opens the item window.
 */
#include "account/windows/window_bag.h"

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"

namespace ZoHotfix {
namespace {

constexpr int kGuideStepOfRawStone = 9;
constexpr int kGuidedRawStone = 2010;

void ShowDetails(int64_t itemId) {
  PlayClick();
  OpenWindow(WinEnum::Win_ItemInfo, WinMsg::ShowItemInfo, ToText(itemId));
}

}  // namespace

void Window_Bag::Init() {
  grid = ScrollItemList->GetNode().Add<BagGrid>(&ShowDetails);
  OnSilentTap(btnClose, &Window_Bag::Close);
  Listen(Msg::AllBagInfo, &Window_Bag::Refresh);
  NoviceComponent::Instance()->SetStepTargetAndAction(kGuideStepOfRawStone, guideTarget);
}

void Window_Bag::Open() {
  AWindow::Open();
  // Drawn before the guide step is shown, so that guideTarget already lies over the stone.
  Refresh();
  NoviceComponent::ShowNoviceStep(kGuideStepOfRawStone);
  BagComponent::GetBagInfos();
}

void Window_Bag::Refresh() {
  grid->Show(BagComponent::Instance()->ItemInfos, Scroll::ToStart);
  // Where the stone lies depends on what else is in the bag.
  if (const Node stone = grid->CellOf(kGuidedRawStone)) {
    // Without the stone in the grid the target keeps its last position.
    guideTarget.SetWorldPosition(stone.WorldPosition());
  }
}

}  // namespace ZoHotfix
