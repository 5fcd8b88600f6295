/*
 * Words the questions and notices and decides what a yes does. Questions travel to Win_Popout as a
 * CustomQuestionMsg, whose actions run later, when the player answers. Balances are therefore read
 * inside those actions and not when the dialog opens. Pearl purchases also pass through
 * PearlOrders, which holds back a second order until the first is answered.
 */
#include "ui/dialogs/confirmations.h"

#include "account/model/bag_component.h"
#include "account/model/login_helper.h"
#include "account/model/user_component.h"
#include "proto/common/items.h"
#include "proto/game/charge.h"
#include "shell/settings/local_settings.h"
#include "ui/services/flying_component.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {
namespace {

constexpr int kExchangeOfItems = 2;
constexpr int kVipWithOwnService = 8;

// Lets one pearl order be on its way at a time.
class PearlOrders : public Shared {
 public:
  static PearlOrders& Get() { return *Global<Slot>().orders; }

  // False when the last order has not been answered yet.
  bool Place(int32_t chargeid) {
    const int login = UserComponent::Instance()->LoginCount();
    // The wait counts just for the login in which the order went out. An order sent at count 3
    // blocks others while the count is 3; at count 4 a new one may go, even if the old answer
    // never came.
    if (awaitedInLogin == login) {
      return false;
    }
    Send(Actor_PayPearlNewOrder{
        .GoodId = chargeid, .PayType = "Pearl", .Channel = ToText(LoginHelper::GetChannelId())});
    awaitedInLogin = login;
    return true;
  }

 private:
  struct Slot {
    // Members are initialised before the constructor's body, so orders already exists when Listen
    // takes it.
    Slot() { Listen(Msg::PayPearlNewOrder, orders.Get(), &PearlOrders::OnAnswered); }
    Ref<PearlOrders> orders = MakeRef<PearlOrders>();
  };

  void OnAnswered() { awaitedInLogin.reset(); }

  std::optional<int> awaitedInLogin;
};

void Ask(std::string info, Action yesAction, Action noAction = {}) {
  OpenWindow(WinEnum::Win_Popout, WinMsg::CustomQuestionMsg,
             Tavrel::UI::CustomQuestionMsg{std::move(info), yesAction, noAction});
}

void ShowContacts(const std::string& contactLine) {
  // The closing colour tag is added here, so contactLine has to open one.
  ShowNotice(contactLine + "</color>\n工作时间：周一至周五10:00-17:30\n非工作时间可留言咨询。");
}

}  // namespace

void ShowExchangeAction(const ExchangeInfo& exchangeInfo, int32_t num) {
  const std::string costItemName = BagComponent::Instance()->GetItemName(exchangeInfo.MoneyType);
  // The offer is copied because the answer comes after this function has returned.
  const auto exchange = [offer = exchangeInfo, num, costItemName] {
    CloseWindow(WinEnum::Win_Popout);
    if (BagComponent::Instance()->GetItemNumByItemId(offer.MoneyType) < offer.Num) {
      ShowTips("兑换所需" + costItemName + "不足！");
    } else {
      Send(Actor_ExchangeItem{
          .ExchangeId = offer.ExchangeId, .ExchangeNum = num, .Type = kExchangeOfItems});
    }
  };
  // The total is price times count, so 3 of an offer at 50 read as 150. The multiplication
  // saturates, so a huge count cannot wrap round to a small or negative price.
  Ask(Format("是否消耗[<color=#F2FF92>{0}个{1}</color>]兑换[<color=#F2FF92>{2}*{3}</color>]?",
             SaturatingMultiply(exchangeInfo.Num, num), costItemName, exchangeInfo.ExchangeName,
             num),
      exchange);
}

void ShowPearlBuyAction(int64_t pearl, std::string_view propname, int32_t chargeid,
                        Action yesAction, Action noAction) {
  const auto buy = [pearl, chargeid, yesAction] {
    if (BagComponent::Instance()->GetItemNumByItemId(ItemIdType::Pearl) < pearl) {
      ShowTips("宝珠不足，请前往购买！");
      CloseWindow(WinEnum::Win_Popout);
      // yesAction runs as soon as the order is sent, before the server answers. Pressing yes again
      // while the order is pending does nothing.
      OpenWindow(WinEnum::Win_Shop);
    } else if (PearlOrders::Get().Place(chargeid)) {
      yesAction();
    }
  };
  Ask(Format("是否消耗[<color=#F2FF92>{0}宝珠</color>]购买[<color=#F2FF92>{1}</color>]?", pearl,
             propname),
      buy, std::move(noAction));
}

void ShowServiceContacts() {
  const Optional<User>& user = UserComponent::Instance()->User;
  // With no user loaded, or a VIP level of 7 or less, the general contacts are shown.
  if (user && user->VIP >= kVipWithOwnService) {
    ShowContacts("尊贵的VIP用户, 您的VIP专属客服：\n<color=red>微信号：" +
                 LocalSettings::Get().VipServiceWeChat);
  } else {
    ShowGeneralServiceContacts();
  }
}

void ShowGeneralServiceContacts() {
  std::string numbers;
  for (const std::string& number : LocalSettings::Get().ServiceQQ) {
    // The separator goes in front of every number but the first, so A and B give A或B.
    numbers += (numbers.empty() ? "" : "或") + number;
  }
  ShowContacts("如有疑问请联系客服\n<color=red>QQ：" + numbers);
}

}  // namespace ZoHotfix
