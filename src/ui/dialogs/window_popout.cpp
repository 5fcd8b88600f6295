/*
 * Serves as the shared dialog, either a question with two buttons or a notice with one.
 * RegisterActions maps messages to handlers, which word the text, build the button actions and end
 * in Ask or Tell. Those two stop a running countdown, switch between the two frames, replace the
 * button actions and fit the frame to its text. One window is reused for all of this, so whatever
 * a dialog sets, the next must overwrite. Most handlers close the window when their data is
 * missing or of the wrong type.
 */
#include "ui/dialogs/window_popout.h"

#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "proto/common/items.h"
#include "proto/game/battle.h"
#include "proto/game/welfare.h"
#include "shop/model/exchange_component.h"
#include "ui/dialogs/purchases.h"
#include "ui/screens/navigation.h"

namespace Tavrel::UI {
namespace {

constexpr int kSecondsToConfirm = 5;
constexpr double kGoldPerYuan = 10'000;

constexpr float kNoticeFontSize = 28;
constexpr float kQuestionFontSize = 30;
constexpr float kSmallestNoticeFontSize = 18;
constexpr float kShortestNotice = 520;
constexpr float kTallestNotice = 1220;

struct BossHelper {
  int32_t number = 0;
  std::string_view name;
  int64_t costInShots = 0;
};

// The cost is in shots, so the price depends on the equipped cannon: at level 50, number 2 costs
// 50 * 100 = 5000 gold.
constexpr BossHelper kBossHelpers[] = {
    {1, "深渊无面", 20}, {2, "太空漩涡", 100}, {3, "机械恐惧", 300}};

std::string DescribeItem(int32_t itemId) {
  const std::string cardSource =
      "\n<color=#C92E14>击杀BOSS</color>和<color=#C92E14>参与游戏活动</color>可获得";
  constexpr int32_t kHolySword = 3;
  switch (itemId) {
    case kHolySword:
      return "圣剑\n使用后会获得大量的金币(随机)\n<color=#C92E14>击杀BOSS</color>可获得";
    case ItemIdType::FrenzyCard:
      return "狂暴卡\n使用后极大得提升攻击速度，快速击杀怪物" + cardSource;
    case ItemIdType::FreezeCard:
      return "冰冻卡\n使用后延缓某些怪物逃跑的时间" + cardSource;
    case ItemIdType::BossToken:
      return "齐射卡\n持续时间内多炮齐发射！" + cardSource;
    // Ids without a text of their own end here.
    default:
      return "缺少配置，请修改Window_Popout";
  }
}

Action WithClick(Action action) {
  return [action] {
    PlayClick();
    action();
  };
}

void ReturnToLogin() {
  // The player knows now. The next heartbeat must not say it again over the login screen.
  const Ref<SessionComponent> gate = SessionComponent::Instance();
  // Without a component, or with a session that is still live, there is nothing to retire, and the
  // player just goes to the login screen.
  if (gate && gate->Session->IsDisposed()) {
    gate->Session->Retire();
  }
  LoginHelper::State().IsInLogin = false;
  NavigateTo(ScreenViewEnum::Login);
}

}  // namespace

template <class Data>
void Window_Popout::HandleOrClose(WinMsg name, void (Window_Popout::*handler)(const Data&)) {
  Handle(name, [this, handler](const Value& value) {
    // TryAs gives null for another type. Closing then keeps the words and buttons of an earlier
    // dialog from being shown for this message.
    const Data* data = value.TryAs<Data>();
    data ? (this->*handler)(*data) : Close();
  });
}

void Window_Popout::HandleNumber(WinMsg name, void (Window_Popout::*handler)(int32_t)) {
  Handle(name, [this, handler](const Value& value) {
    const auto* text = value.TryAs<std::string>();
    // The number arrives as text: "2" calls the handler with 2, while "abc" or a value that is no
    // string closes the window.
    const std::optional<int32_t> number = text ? ParseInt(*text) : std::nullopt;
    number ? (this->*handler)(*number) : Close();
  });
}

void Window_Popout::RegisterActions() {
  HandleOrClose(WinMsg::CustomQuestionMsg, &Window_Popout::CustomQuestionMessage);
  HandleOrClose(WinMsg::CustomDelayQuestionMsg, &Window_Popout::CustomDelayQuestionMessage);
  HandleOrClose(WinMsg::ExchangeMessage, &Window_Popout::ExchangeMessage);
  HandleOrClose(WinMsg::CunQianBox, &Window_Popout::CunQianBoxMessage);
  HandleOrClose(WinMsg::ItemInfoMessage, &Window_Popout::ItemInfoMessage);
  HandleNumber(WinMsg::GameBossHelp, &Window_Popout::GameBossHelpMessage);
  HandleNumber(WinMsg::QuickExchangeGold, &Window_Popout::OnQuickExchangeGold);
  Handle(WinMsg::OffLineInfo, &Window_Popout::OffLineMessage);

  Handle(WinMsg::CustomMessage, [this](const Value& value) {
    // This message comes in two shapes. A CustomQuestionMsg is centred and its YesAction runs
    // after closing; a string is left-aligned with a button that just closes. Anything else shows
    // an empty notice.
    if (const auto* notice = value.TryAs<CustomQuestionMsg>()) {
      Tell(notice->Info, Align::Center, Closing(WithClick(notice->YesAction)));
      return;
    }
    const auto* text = value.TryAs<std::string>();
    Tell(text ? *text : "", Align::Left, Own(&Window_Popout::Close));
  });
  // The button gets an empty action, so pressing it does not close the notice.
  Handle(WinMsg::FatalMessage,
         [this](const std::string* text) { Tell(text ? *text : "", Align::Left, {}); });
  Handle(WinMsg::CloseDayLimitGift, [this] {
    AskBeforeClosing(WinEnum::Win_DayLimitGift,
                     "该礼包为限时出现礼包，关闭后无法再次返回\n确认关闭限时礼包界面吗？");
  });
  Handle(WinMsg::CloseRichGame, [this] {
    AskBeforeClosing(WinEnum::Win_RichGame, "当前游戏尚未结算，退出后数据将被清空\n确认退出吗？");
  });
}

void Window_Popout::CustomQuestionMessage(const CustomQuestionMsg& question) {
  Ask(question.Info, WithClick(question.YesAction), WithClick(question.NoAction), question.YesLabel,
      question.NoLabel);
}

void Window_Popout::CustomDelayQuestionMessage(const CustomQuestionMsg& question) {
  const auto answerYes = [this, yes = WithClick(question.YesAction)] {
    // Stopping first keeps the countdown from giving the same yes a second time.
    countdown.Stop();
    yes();
  };
  Ask(question.Info, Own(answerYes), WithClick(question.NoAction));
  // The countdown has to start after Ask, which stops whichever one is running and writes the
  // plain yes label that the routine then overwrites.
  countdown = WhileOpen(ConfirmAfterCountdown(question.YesAction));
}

Routine Window_Popout::ConfirmAfterCountdown(Action yes) {
  // Zero is shown too, so the labels run 5, 4, 3, 2, 1, 0 at one second apiece and yes follows
  // after 6 seconds. It runs without the click sound that the button makes.
  for (int left = kSecondsToConfirm; left >= 0; --left) {
    yesLabel->SetText(Format("确定({0}s)", left));
    co_await Seconds(1);
  }
  yes();
}

void Window_Popout::GameBossHelpMessage(int32_t boss) {
  const auto known = std::ranges::find(kBossHelpers, boss, &BossHelper::number);
  // An unknown number falls back to an empty helper, with no name and a cost of 0.
  const BossHelper helper = known == std::end(kBossHelpers) ? BossHelper() : *known;
  const auto multiple = MapHelper::GetEquipedCannonMultipleInfo();
  Ask(Format("是否消耗<color=#C92E14>{0}金币</color>召唤<color=#C92E14>{1}</color>前来相助\n"
             "可随机获得消耗金币80%~120%的奖励",
             SaturatingMultiply(multiple ? multiple->Level : 0, helper.costInShots), helper.name),
      Closing([boss] { Send(Actor_GameBossHelp{.BossHelpId = boss}); }));
}

void Window_Popout::ExchangeMessage(const ExchangeInfo& offer) {
  // The id is copied, since the offer is a reference and the answer comes later.
  const auto exchange = [id = offer.ExchangeId] {
    SendToWindow(WinEnum::Win_Exchange, WinMsg::ExchangeFirstRedPacket, ToText(id));
  };
  Ask(Format("是否消费<color=#C92E14>{0}钻石</color>兑换<color=#C92E14>{1}</color>"
             "到<color=#C92E14>微信账户</color>？",
             GeneralWan(offer.Num, kWan + 1), offer.ExchangeName),
      WithClick(Closing(exchange)));
}

void Window_Popout::CunQianBoxMessage(const Actor_GetUserCunQianBoxInfo& bank) {
  const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(bank.GoodId);
  if (!good) {
    Close();
    return;
  }
  // A full bank shows its limit, even if the gold has gone past it.
  const bool isFull = bank.Gold >= bank.LimitGold;
  // A bank that is not full shows at least what the price stands for. At a price of 6 that is
  // 60,000, so 45,000 gold reads as 60,000 and 75,000 stays 75,000.
  const double leastGold = good->price * kGoldPerYuan;
  const std::string gold = isFull ? ToText(bank.LimitGold)
                                  : General(std::max(leastGold, static_cast<double>(bank.Gold)));
  Ask(Format("{0}，\n是否花费<color=#C92E14>{1}元</color>砸开存钱罐\n"
             "领取<color=#C92E14>{2}</color>金币？",
             isFull ? "存钱罐已满" : "存钱罐还未存满", good->price, gold),
      Closing([good] { OpenCheckOut(*good, UILayer::Top); }));
}

void Window_Popout::OnQuickExchangeGold(int32_t exchangeId) {
  const auto offer = ExchangeComponent::Instance()->GetExchangeInfoById(exchangeId);
  // The question quotes both the offer's price and its item's amount, so lacking either it is not
  // asked.
  if (!offer || !offer->ItemInfo) {
    Close();
    return;
  }
  Ask(Format("<size=40>你当前拥有<color=purple>{0}</color>粉钻\n是否使用<color=purple>{1}</color>"
             "粉钻\n兑换<color=purple>{2}</color>能量继续游戏？</size>",
             UserComponent::Instance()->User->RedDiamond, offer->Num, offer->ItemInfo->Num),
      Closing(
          [exchangeId] { Send(Actor_ExchangeItem{.ExchangeId = exchangeId, .ExchangeNum = 1}); }),
      [] { OpenWindow(WinEnum::Win_DiscountStore); });
}

void Window_Popout::AskBeforeClosing(WinEnum window, std::string_view question) {
  // The popout goes first and the window in question after it. A no closes just the popout.
  Ask(question, Closing([window] { CloseWindow(window); }));
}

void Window_Popout::ItemInfoMessage(const std::string& itemId) {
  if (itemId.empty()) {
    Close();
    return;
  }
  // Text that is not a number becomes 0 and is looked up like any other id.
  Tell(DescribeItem(ParseInt(itemId).value_or(0)), Align::Center, Own(&Window_Popout::Close));
}

void Window_Popout::OffLineMessage() {
  Log::Info("收到掉线提示信息");
  UserComponent::Instance()->IsDropOnline = true;
  // The notice's one button closes it and then leads to the login screen.
  Tell("<color=#C92E14>与服务器断开链接, 请重新登陆</color>", Align::Center,
       Closing(&ReturnToLogin));
}

void Window_Popout::Ask(std::string_view question, Action yes, Action no, std::string_view yesWord,
                        std::string_view noWord) {
  // A countdown left from an earlier question would go on rewriting the yes label and finally run
  // that question's action.
  countdown.Stop();
  Transform().BringToFront();
  QuestionTrans.Show();
  MessageTrans.Hide();
  MessageText->SetText(question);
  // The text has to be set before this, because the frame is measured from it.
  FitToText(QuestionTrans, MessageText, kQuestionFontSize);
  yesLabel->SetText(yesWord);
  noLabel->SetText(noWord);
  // The yes action is used as given, so a caller who wants the dialog gone wraps it in Closing.
  // The pearl question relies on this to stay up while its order is pending. No is always wrapped.
  // Replace drops the last dialog's action, which would otherwise run as well.
  ONButton->OnClick.Replace(std::move(yes));
  OFFButton->OnClick.Replace(Closing(std::move(no)));
}

void Window_Popout::Tell(std::string_view text, Align align, Action onButton) {
  countdown.Stop();
  Transform().BringToFront();
  QuestionTrans.Hide();
  MessageTrans.Show();
  noticeText->SetText(text);
  // The first number is horizontal, 0 for left and 0.5 for centre; the text is centred vertically
  // in both cases.
  noticeText->style.alignment = {align == Align::Left ? 0 : 0.5f, 0.5f};
  noticeButton->OnClick.Replace(std::move(onButton));
  FitToText(MessageTrans, noticeText, kNoticeFontSize);
}

void Window_Popout::FitToText(Node frame, const Ref<Text>& text, float fontSize) {
  // The height around the text is taken before the frame is resized. With a frame of 600 and a
  // text box of 400 it is 200, so a text that needs 250 wants 450 and gets the minimum of 520.
  const float margins = frame.Size().y - text->GetNode().Size().y;
  const auto wantedHeight = [&] { return text->PreferredSize().y + margins; };
  // This is a reference into the style, so lowering it changes what wantedHeight measures on the
  // next pass.
  float& size = text->style.size;
  // An earlier, longer text may have left a smaller size behind.
  size = fontSize;
  // The font shrinks a step at a time until the text fits or the size reaches 18. A text still too
  // tall at 18 gets a frame of 1220 all the same, by the clamp below.
  while (wantedHeight() > kTallestNotice && size > kSmallestNoticeFontSize) {
    --size;
  }
  frame.SetSize({frame.Size().x, std::clamp(wantedHeight(), kShortestNotice, kTallestNotice)});
}

// It closes before the action, so that a dialog which the action opens, the offline one too, stays
// up.
Action Window_Popout::Closing(Action action) {
  return Own([this, action] {
    Close();
    action();
  });
}

}  // namespace Tavrel::UI
