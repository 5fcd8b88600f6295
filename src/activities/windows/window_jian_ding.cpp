/*
 * Lists the raw stones of the bag and has them all appraised at once. The request goes out with a
 * waiting node shown, the server's outcome hides it, and a success fetches the bag again so that
 * the grid can be rebuilt.
 */
#include "activities/windows/window_jian_ding.h"

#include "account/model/bag_component.h"
#include "account/model/item_kind.h"
#include "activities/model/novice_component.h"
#include "proto/game/player.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/appraisal.h"

namespace ZoHotfix {
namespace {

// Init ties this step to its button and Open shows it, so both must use the same number.
constexpr int kGuideStepOfOneKey = 11;
constexpr int kGuideStepOfExchange = 12;

void ShowStone(int64_t itemId) {
  Log::Debug("Raw stone {0}", itemId);
  OpenWindow(WinEnum::Win_ItemInfo, WinMsg::ShowJDItemInfo, ToText(itemId));
}

}  // namespace

void Window_JianDing::RegisterActions() {
  // This message starts the appraisal directly, without the question that the button asks first.
  Handle(WinMsg::ShowNewerJianDing, &Window_JianDing::AppraiseAll);
}

void Window_JianDing::Init() {
  grid = scrollList->GetNode().Add<BagGrid>(&ShowStone);
  const Ref<NoviceComponent> guide = NoviceComponent::Instance();
  guide->SetStepTargetAndAction(kGuideStepOfOneKey, BtnOneKey->GetNode());
  guide->SetStepTargetAndAction(kGuideStepOfExchange, BtnExchange->GetNode());
  OnSilentTap(btnClose, &Window_JianDing::Close);
  OnSilentTap(BtnOneKey, &Window_JianDing::AskToAppraiseAll);
  OnSilentTap(BtnExchange, [] { OpenWindow(WinEnum::Win_Exchange); });
  Listen(&Window_JianDing::OnBagItemJianDing);
  Listen(Msg::AllBagInfo, &Window_JianDing::ListStones);
}

void Window_JianDing::Open() {
  AWindow::Open();
  ListStones();
  OnJianDingTrans.Hide();
  NoviceComponent::ShowNoviceStep(kGuideStepOfOneKey);
}

void Window_JianDing::ListStones() {
  std::vector<ItemInfo> stones = BagComponent::Instance()->ItemInfos;
  // Filters a copy, so the bag's own list keeps its other items.
  std::erase_if(stones, [](const ItemInfo& entry) { return entry.Type != ItemKind::RawStone; });
  grid->Show(stones, Scroll::Stay);
}

void Window_JianDing::AskToAppraiseAll() {
  // Relies on the grid holding raw stones only, as ListStones fills it.
  if (grid->IsEmpty()) {
    ShowTips("暂无需要鉴定的原石！");
    return;
  }
  FlyingComponent::Instance()->ShowQuestion("是否确定一键鉴定所有原石?\n每个原石鉴定需消耗5000能量",
                                            Own(&Window_JianDing::AppraiseAll));
}

void Window_JianDing::AppraiseAll() {
  WhileOpen(Appraise(OnJianDingTrans, kAllRawStones));
}

void Window_JianDing::OnBagItemJianDing(const Actor_BagItemJianDing& outcome) {
  // Hidden before the check, so that a refusal also ends the waiting.
  OnJianDingTrans.Hide();
  if (!TipIfRefused(outcome)) {
    ItemGetComponent::Instance()->ShowItemGet(outcome.Items);
    BagComponent::GetBagInfos();
  }
}

}  // namespace ZoHotfix
