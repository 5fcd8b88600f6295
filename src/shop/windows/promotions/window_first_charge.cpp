/*
 * Runs two pages over one answer, Actor_GetUserFirstCharge: the packs of four tiers with their
 * rewards by day, and the login reward. OnState stores the answer and calls ShowPage, which reads
 * LoginToggle and draws the page that is on. Purchases are looked up in ChargeComponent, while
 * claims and purchase times come from the stored answer. A successful claim is written into the
 * local state and drawn at once, without asking for the state again.
 */
#include "shop/windows/promotions/window_first_charge.h"

#include "account/model/charge_component.h"
#include "core/text/date_time.h"
#include "proto/game/weapons.h"
#include "proto/game/welfare.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr int kTiers = 4;
constexpr int kLoginsNeeded = 12;
constexpr int kYuanNeeded = 198;

constexpr std::array<std::string_view, 4> kRowButtons{"BtnBuy", "BtnGet", "BtnUnGet", "BtnHasGet"};
constexpr std::array<std::string_view, 3> kLoginButtons{"BtnCharge", "BtnGet", "BtnHasGet"};

// False as well while the charge details have not arrived, in which case the row offers the pack
// for sale.
bool IsBought(const FirstChargeActConfig& config) {
  const auto& details = ChargeComponent::Instance()->UserChargeDetails;
  return details && Contains(details->LifeBuyChargeGoods, config.GoodId);
}

void ShowRowRewards(Node row, const FirstChargeActConfig& config) {
  row.Find("1").SetActive(config.Gold >= 1);
  ShowPile(row.Find<Image>("1/ItemImage"), "n1");
  row.Find<Text>("1/Image/Text")->SetText(WholeWan(config.Gold, kWan + 1));
  ShowItemIcon(row.Find<Image>("2/ItemImage"), ItemIdType::RedJewel);
  row.Find<Text>("2/Image/Text")->SetText("随机");
  ShowRewards({row.Find("3")}, config.Items, kRewardCell);
}

// Caps the first number at the goal, so 15 logins of 12 read "12 / 12".
std::string ProgressText(int done, int needed) {
  return Format("{0} / {1}", std::min(done, needed), needed);
}

}  // namespace

void Window_FirstCharge::RegisterActions() {
  Handle(WinMsg::ZhiSheng, &Window_FirstCharge::CustomMessage);
}

void Window_FirstCharge::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopupInLobby(*this); });
  OnChosen(ChargeToggle, &Window_FirstCharge::ShowPage);
  OnChosen(LoginToggle, &Window_FirstCharge::ShowPage);
  // Tiers count from 1 here, as the toggles are named "1" to "4" and FirstChargeActConfig::Index
  // is compared with the same number.
  for (int tier = 1; tier <= kTiers; ++tier) {
    OnChosen(ChargeTrans.Find<Toggle>(Format("BtnCharge/{0}", tier)),
             &Window_FirstCharge::ChooseTier, tier);
  }
  OpensOnTap(LoginTrans.Find<Button>("BtnCharge"), WinEnum::Win_DiscountStore);
  OnTap(LoginTrans.Find<Button>("BtnGet"), [] { Send(Actor_GetLoginReward{}); });

  Listen(&Window_FirstCharge::OnState);
  ListenForSuccess(&Window_FirstCharge::OnRowClaimed);
  ListenForSuccess(&Window_FirstCharge::OnLoginRewardClaimed);
}

void Window_FirstCharge::Open() {
  AWindow::Open();
  // Asked for even when the catalogue is missing, since the login page draws from this answer
  // alone.
  Send(Actor_GetUserFirstCharge{});
  if (HasCatalogueOrTip()) {
    ChargeToggle->SetOn(true);
  }
}

// Turns the window to the login page when WinMsg::ZhiSheng comes. The answer to the request ends
// in ShowPage, which reads the toggle, so the page is drawn from the new state.
void Window_FirstCharge::CustomMessage() {
  Send(Actor_GetUserFirstCharge{});
  LoginToggle->SetOn(true);
}

void Window_FirstCharge::OnState(const Actor_GetUserFirstCharge& state) {
  userChargeAndLoginData = state;
  // Replaces the whole list, so claims that OnRowClaimed added give way to the states in the
  // answer.
  UserFirstChargeStateList = state.RerwardStates;
  ShowPage();
}

void Window_FirstCharge::ShowPage() {
  LoginTrans.SetActive(LoginToggle->IsOn());
  ChargeTrans.SetActive(!LoginToggle->IsOn());
  if (LoginToggle->IsOn()) {
    ShowLoginReward();
  } else {
    ShowFirstCharge();
  }
}

// --- The packs ---

void Window_FirstCharge::ChooseTier(int tier) {
  currentIndex = tier;
  ShowFirstCharge();
}

void Window_FirstCharge::ShowFirstCharge() {
  if (!userChargeAndLoginData) {
    return;
  }
  // A copy, because the rows of the other tiers are erased from it below.
  std::vector<FirstChargeActConfig> rows = userChargeAndLoginData->Configs;
  for (int tier = 1; tier <= kTiers; ++tier) {
    const Node tab = ChargeTrans.Find(Format("BtnCharge/{0}", tier));
    const auto config = FindFirst(rows, &FirstChargeActConfig::Index, tier);
    tab.SetActive(static_cast<bool>(config));
    if (config) {
      tab.Find<Text>("Label")->SetText(ToText(PearlsFor(config->Price)));
    }
  }
  // Has to follow the loop over the tabs, which looks for every tier. With tier 2 chosen, erasing
  // first would leave no config for tiers 1, 3 and 4 and hide their tabs.
  std::erase_if(rows,
                [this](const FirstChargeActConfig& row) { return row.Index != currentIndex; });
  ShowList(scrollList, std::move(rows), this, &Window_FirstCharge::FillRow, Scroll::Stay);
}

void Window_FirstCharge::FillRow(Node row, const FirstChargeActConfig& config, int index) {
  ShowRowRewards(row, config);
  ShowRowButton(row, config);
  // The mark goes by the row's place in the list and not by config.Day, so the configs of a tier
  // are expected in the order of their days.
  for (const Node mark : row.Find("Day").Children()) {
    mark.SetActive(mark.SiblingIndex() == index);
  }
}

// The order of the tests matters: a pack must be bought before its rewards can be claimed, and a
// claimed reward stays claimed whatever IsDue says. What is left is bought, due and unclaimed, and
// its button sends the tier and day that name the reward.
void Window_FirstCharge::ShowRowButton(Node row, const FirstChargeActConfig& config) {
  const auto show = [row](std::string_view name) { return ShowOnly(row, name, kRowButtons); };
  if (!IsBought(config)) {
    OnTap(show("BtnBuy").Get<Button>(), &BuyWithPearls, config.GoodId);
  } else if (IsClaimed(config)) {
    show("BtnHasGet");
  } else if (!IsDue(config)) {
    OnTap(show("BtnUnGet").Get<Button>(), &ShowTips, "还没到领取时间哦！");
  } else {
    OnTap(show("BtnGet").Get<Button>(), [tier = config.Index, day = config.Day] {
      Send(Actor_GetUserFirstChargeReward{.Index = tier, .Day = day});
    });
  }
}

bool Window_FirstCharge::IsClaimed(const FirstChargeActConfig& config) const {
  return std::ranges::any_of(UserFirstChargeStateList, [&](const UserFirstChargeState& state) {
    return state.IsGet && state.Index == config.Index && state.Day == config.Day;
  });
}

// Counts the purchase as day 1: when Days() gives 0 the reward of day 1 is due, and when it gives
// 2 that of day 3 is. Reads userChargeAndLoginData unchecked, so it may run only once the state
// has arrived; ShowFirstCharge sees to that before it fills rows.
bool Window_FirstCharge::IsDue(const FirstChargeActConfig& config) const {
  const std::vector<std::string>& times = userChargeAndLoginData->ChargeTimes;
  // Tiers count from 1 and times from 0, so tier 2 reads times[1]. A tier without an entry is not
  // due, and neither is one whose time does not parse.
  if (config.Index < 1 || config.Index > std::ssize(times)) {
    return false;
  }
  const std::optional<DateTime> boughtAt = DateTime::Parse(times[config.Index - 1]);
  return boughtAt && (DateTime::Now() - *boughtAt).Days() + 1 >= config.Day;
}

void Window_FirstCharge::OnRowClaimed(const Actor_GetUserFirstChargeReward& answer) {
  ShowReceived(answer);
  // IsClaimed finds this entry in the redraw that follows, which turns the row to BtnHasGet.
  UserFirstChargeStateList.push_back({.Index = answer.Index, .Day = answer.Day, .IsGet = true});
  ShowFirstCharge();
}

// --- The login reward ---

void Window_FirstCharge::ShowLoginReward() {
  if (!userChargeAndLoginData) {
    return;
  }
  const Actor_GetUserFirstCharge& state = *userChargeAndLoginData;
  LoginTrans.Find<Text>("bottom/left/Image/Text")
      ->SetText(ProgressText(state.UserLoginCount, kLoginsNeeded));
  LoginTrans.Find<Text>("bottom/right/Image/Text")
      ->SetText(ProgressText(state.UserTotalCharge, kYuanNeeded));
  // Either goal is enough: 12 logins without any charge, or 198 yuan at the first login.
  const bool isEarned =
      state.UserLoginCount >= kLoginsNeeded || state.UserTotalCharge >= kYuanNeeded;
  ShowOnly(LoginTrans,
           state.UserLoginRewardGetState ? "BtnHasGet"
           : isEarned                    ? "BtnGet"
                                         : "BtnCharge",
           kLoginButtons);
}

void Window_FirstCharge::OnLoginRewardClaimed(const Actor_GetLoginReward& /*answer*/) {
  ShowTips("你已成功解锁10~5000伤害的炮倍！");
  // The optional may be empty, and writing through it would then be invalid. With the flag set,
  // ShowLoginReward picks BtnHasGet before it looks at the goals.
  if (userChargeAndLoginData) {
    userChargeAndLoginData->UserLoginRewardGetState = true;
  }
  ShowLoginReward();
  // The reward unlocks cannon multiples, as the tip says, so their data is asked for anew.
  Send(Actor_GetCannonMultipleInfo{});
}

}  // namespace Tavrel::UI
