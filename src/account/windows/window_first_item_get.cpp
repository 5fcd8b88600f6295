/*
 * Presents one found item in two stages: its picture alone, then a card with its name, count and
 * description. OnShowFirstItemGet fills both and starts Present, which switches between them on a
 * timer. The guide decides how it ends, for the card either waits for the player or closes by
 * itself.
 */
#include "account/windows/window_first_item_get.h"

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "ui/widgets/reward_slots.h"

namespace Tavrel::UI {
namespace {

constexpr double kPictureSeconds = 1;
constexpr double kCardSeconds = 2;
constexpr int kGuideStepOfCard = 7;
constexpr int kGuideStepOfBagButton = 8;

constexpr SlotParts kCard{.icon = "Item/Icon",
                          .count = "NumInfo/Info/Text",
                          .name = "NameInfo/Info/Text",
                          .quality = "Item/Quality"};

}  // namespace

void Window_FirstItemGet::RegisterActions() {
  Handle(WinMsg::ShowFirstItemGet, &Window_FirstItemGet::OnShowFirstItemGet);
}

void Window_FirstItemGet::Init() {
  const Ref<NoviceComponent> guide = NoviceComponent::Instance();
  guide->SetStepTargetAndAction(kGuideStepOfCard, Find("Info/BG"));
  guide->SetStepTargetAndAction(kGuideStepOfBagButton, toBagButton->GetNode());
  OnSilentTap(toBagButton, &Window_FirstItemGet::GoToBag);
  OnSilentTap(CloseButton, &Window_FirstItemGet::Dismiss);
}

void Window_FirstItemGet::OnShowFirstItemGet(const MiningGameData* cell) {
  // Null leaves the window as it is, while an item id of 0 closes it.
  if (!cell) {
    return;
  }
  if (cell->ItemId == 0) {
    Close();
    return;
  }
  FillCard(*cell);
  // A presentation still running for an earlier item would otherwise close the window in the
  // middle of this one.
  presentation.Stop();
  presentation = WhileOpen(Present());
}

void Window_FirstItemGet::FillCard(const MiningGameData& cell) {
  const ItemInfo config = BagComponent::Instance()->GetItemConfig(cell.ItemId).value_or(ItemInfo());
  ShowReward(InfoTrans, cell.ItemId, cell.ItemNum, kCard);
  InfoTrans.Find<Text>(kCard.name)->color = BagComponent::GetQualityColor(config.Quality);
  InfoTrans.Find<Text>("Description/Text")->SetText(config.Description);
  ShowItemIcon(ActionTrans.Find<Image>("Icon"), cell.ItemId);
}

Routine Window_FirstItemGet::Present() {
  InfoTrans.Hide();
  ActionTrans.Show();
  co_await Seconds(kPictureSeconds);
  InfoTrans.Show();
  ActionTrans.Hide();
  // While guide step 7 is still to be shown, the routine ends here and the card stays until a tap.
  // Otherwise the window closes after 1 + 2 = 3 seconds.
  if (!NoviceComponent::HasNovieStep(kGuideStepOfCard)) {
    NoviceComponent::ShowNoviceStep(kGuideStepOfCard);
    co_return;
  }
  co_await Seconds(kCardSeconds);
  Close();
}

void Window_FirstItemGet::Dismiss() {
  // Taps during the first second, when just the picture shows, are ignored.
  if (InfoTrans.IsActive()) {
    Close();
  }
}

void Window_FirstItemGet::GoToBag() {
  Close();
  OpenWindow(WinEnum::Win_Bag);
}

}  // namespace Tavrel::UI
