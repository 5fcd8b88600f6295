/*
 * Wires the hall's buttons to the windows they open, and shows or hides a few of them as messages
 * arrive. Init walks constant tables that pair a button's path with a window and then clones a
 * template for the extra buttons, so a new entry is mostly a matter of a new row. After that the
 * code reacts to taps and to three messages: ranks, charge details and the new-user activity.
 * Folding keeps state between taps, namely the flag and the running routine.
 */
#include "lobby/windows/activity_buttons.h"

#include "account/model/charge_component.h"
#include "core/text/date_time.h"
#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "shell/resources/kw_resources.h"
#include "ui/dialogs/confirmations.h"
#include "ui/dialogs/purchases.h"
#include "ui/widgets/head_picture.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;

struct Opener {
  std::string_view button;
  WinEnum window;
};

constexpr Opener kOpeners[] = {
    {"YouJian/YouJianBtn", Win_Email},
    {"RenWu/RenWuBtn", Win_Task},
    {"Ranking/Ranking", Win_Rank},
    {"SetButton", Win_Setting},
    {"ChongZhiShangCheng/ChongZhiShangChengBtn", Win_Shop},
    {"KaiXinMangHe/KaiXinMangHeBtn", Win_BlindBox},
    {"YiYuanLiBao/YiYuanLiBaoBtn", Win_YiYuanLiBao},
    {"QianYuanHongBao/QianYuanHongBaoBtn", Win_NewUserActivity},
};

// These windows have nothing to show before the catalogue has arrived.
constexpr Opener kCatalogueOpeners[] = {
    {"ChaoZhiShouChong/ChaoZhiShouChongBtn", Win_FirstCharge},
    {"ZheKouLiBao/ZheKouLiBaoBtn", Win_DiscountStore},
};

// In the order of the welfare hub's tabs.
constexpr std::string_view kWelfareButtons[] = {
    "FuLi/FuLiBtn",           "ZaiXian/ZaiXianBtn",
    "ZhaoCaiMao/ZhaoCaiBtn",  "CunQianGuan/CunQianGuanBtn",
    "YueZhouKa/YueZhouKaBtn",
};

struct ExtraButton {
  std::string_view group;
  std::string_view name;
  std::string_view icon;
  std::string_view label;
  WinEnum window;
};

// A row here is all that a further window needs to be reachable from the hall.
constexpr ExtraButton kExtraButtons[] = {
    {"Offers", "RedPocket", "red-packet-kills", "击杀红包", Win_RedPocket},
    {"Offers", "DayLimitGift", "vip-gift", "贵族礼包", Win_DayLimitGift},
    {"Offers", "FanLi", "rebate", "充值返利", Win_FanLi},
    {"Offers", "LeiChong", "chain-packs", "连充礼包", Win_LeiChong},
    {"Offers", "DianShiChengJin", "alchemy", "点石成金", Win_DianShiChengJin},
    {"Offers", "ChargeChou", "charge-draw", "充值抽奖", Win_ChargeChou},
    {"Games", "Kuang", "mine", "矿场", Win_Kuang},
    {"Games", "TreasureLoot", "lottery", "欢乐夺宝", Win_TreasureLoot},
    {"Games", "SpaceWar", "space-war", "星际大战", Win_SpaceWar},
};

// From the top down.
constexpr std::array<std::string_view, 3> kFoldOut{"CunQianGuan", "ZhaoCaiMao", "YueZhouKa"};
// With three nodes to switch, the last one changes 0.1 seconds after the first.
constexpr double kSecondsPerFold = 0.05;

// Bound with OnSilentTap, so the click is played here, after the check: a tap refused for want of
// a catalogue opens nothing and makes no click.
void OpenWithCatalogue(WinEnum window) {
  if (!HasCatalogueOrTip()) {
    return;
  }
  PlayClick();
  OpenWindow(window);
}

void OpenWelfare(int tab) {
  OpenWindow(Win_FuLi, WinMsg::ShowFuLi, ToText(tab));
}

}  // namespace

void ActivityButtons::Init() {
  for (const auto& [button, window] : kOpeners) {
    OpensOnTap(Find<Button>(button), window);
  }
  for (const auto& [button, window] : kCatalogueOpeners) {
    OnSilentTap(Find<Button>(button), &OpenWithCatalogue, window);
  }
  // Tabs count from 1 in table order, and the number is fixed at binding: the third row,
  // ZhaoCaiMao, opens tab 3. Moving a row changes the tab it opens.
  for (int tab = 1; const std::string_view button : kWelfareButtons) {
    OnTap(Find<Button>(button), &OpenWelfare, tab++);
  }
  OnTap(KeFuBtn, &ShowServiceContacts);
  OnTap(MoreActivityBtn, &ActivityButtons::Fold);
  AddExtraButtons();

  FollowRedDot("online", Find("ZaiXian"));
  FollowRedDot("sign", Find("FuLi"));
  Listen(&ActivityButtons::ShowRankHeads);
  Listen(&ActivityButtons::OnChargeDetails);
  Listen(&ActivityButtons::OnNewUserActivity);
}

void ActivityButtons::AddExtraButtons() {
  for (const ExtraButton& extra : kExtraButtons) {
    // The copy goes below the row's group under the row's name, so the first row becomes
    // Offers/RedPocket. The template itself stays unchanged.
    const Node holder = Find("Template").Clone(Find(extra.group));
    holder.SetName(extra.name);
    holder.Show();
    holder.Find<Text>("Button/Text")->SetText(extra.label);
    ShowPicture(holder.Find<Image>("Button/Icon"),
                KwResources::Load<Sprite>(Format("Art/icons/{0}", extra.icon)));
    OpensOnTap(holder.Find<Button>("Button"), extra.window);
  }
}

// The flag starts as true, so the first tap folds and turns the arrow to -90. Stopping the running
// routine first keeps a quick second tap from having two routines switch the same nodes in
// opposite directions.
void ActivityButtons::Fold() {
  ActivityState = !ActivityState;
  foldArrow.SetRotation(ActivityState ? 90 : -90);
  folding.Stop();
  folding = Start(ShowFoldOut(ActivityState));
}

Routine ActivityButtons::ShowFoldOut(bool unfolded) {
  for (size_t step = 0; step < kFoldOut.size(); ++step) {
    // Unfolding takes the indices 0, 1, 2 and folding 2, 1, 0, so the group closes from the bottom
    // up. Nodes are set, not toggled, so a run after an interrupted one still leaves all three
    // alike.
    Find(kFoldOut[unfolded ? step : kFoldOut.size() - 1 - step]).SetActive(unfolded);
    co_await Seconds(kSecondsPerFold);
  }
}

void ActivityButtons::ShowRankHeads(const Actor_GetRank& ranks) {
  for (const RankData& entry : ranks.Gold) {
    // The pictures are children named by rank index; an entry without one is skipped.
    if (const Ref<Image> head = btnRank->GetNode().TryFind<Image>(ToText(entry.Index))) {
      ShowHead(head, entry.Photo);
    }
  }
}

void ActivityButtons::OnChargeDetails(const Actor_GetUserChargeDetails& details) {
  oneYuanPack.SetActive(
      std::ranges::count(details.LifeBuyChargeGoods, ChargeComponent::Newer1YuanChargeId) == 0);
}

// A time that does not parse leaves the button as it was. The comparison is made when the message
// arrives; no timer here hides the button later.
void ActivityButtons::OnNewUserActivity(const Actor_GetNewUserActivity& activity) {
  if (const std::optional<DateTime> end = DateTime::Parse(activity.ExpiredTime)) {
    newUserActivity.SetActive(DateTime::Now() < *end);
  }
}

}  // namespace ZoHotfix
