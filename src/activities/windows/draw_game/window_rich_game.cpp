/*
 * Runs one draw game at a time as a sequence of stages, moved on by taps and by the server's
 * answers. The configuration makes the table ready, a start waits for the deal, holds and a redraw
 * may follow, and the reward ends the game. Game handlers check the stage before they touch the
 * table, since an answer can arrive after the window was closed or opened again. `hands` carries
 * the latest deal or redraw from the answers to the animations and the summary.
 */
#include "activities/windows/draw_game/window_rich_game.h"

#include "account/model/login_constants.h"
#include "account/model/user_component.h"
#include "core/text/format.h"
#include "engine/storage/preferences.h"
#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/balance_counter.h"

namespace Tavrel::UI {
namespace {

constexpr double kSecondsPerBroadcast = 10;
constexpr double kSecondsBeforeCollecting = 0.5;
constexpr double kSecondsBeforeSummary = 0.3;
// Fifty hands are counted without being turned over.
constexpr int kRevealedHandCount = 10;
constexpr int kTenthsPerStake = 10;

constexpr const char* kStartPrompt = "<color=#F8F400>点击【开始游戏】，开始欢乐翻翻乐吧</color>";
constexpr const char* kHoldPrompt =
    "<color=#F8F400>点击牌面，选择需要保留的手牌，</color><color=#0085F8>再次点击取消</color>";
constexpr const char* kUnknownOutcome =
    "<color=#F8F400>本居游戏结束，好运有没有降临呢？再试试吧 ！</color>";
constexpr const char* kNothingWon =
    "<color=#F8F400>本居游戏结束，很遗憾好运没有降临！请再次尝试！</color>";
constexpr const char* kBrokeEven =
    "<color=#F8F400>虚惊一场！本局游戏总计</color><color=lime>【{0}】</color>"
    "<color=#F8F400>倍, 获得</color><color=lime>【{1}】</color>";
constexpr const char* kGained =
    "<color=#F8F400>!!!简直不可思议，本轮游戏竟有</color><color=lime>【{0}】</color>"
    "<color=#F8F400>倍, </color><color=lime>【{1}】</color><color=#F8F400>收入囊中!</color>";
constexpr const char* kLostSome =
    "<color=#F8F400>似乎运气还不够? 本局游戏总计</color><color=lime>【{0}】</color>"
    "<color=#F8F400>倍, 获得</color><color=lime>【{1}】</color>";

// The tip for an empty result needs both amounts to be exactly 0; otherwise each positive amount
// gets its own display.
void ShowWinnings(int64_t gold, int64_t redDiamond) {
  if (gold > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, gold);
  }
  if (redDiamond > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::RedJewel, redDiamond);
  }
  if (gold == 0 && redDiamond == 0) {
    ShowTips("很遗憾，这是一幅散牌，请再接再励！");
  }
}

}  // namespace

void Window_RichGame::Init() {
  // A step in the number of hands runs LayTable, which also clears away a finished game: the stage
  // goes from Ended back to Ready.
  stake = AddPanel<StakePicker>("", Own(&Window_RichGame::LayTable));
  table = AddPanel<DrawTable>("");
  marquee = AddPanel<Marquee>("GlobalMessage", kSecondsPerBroadcast);

  OnSilentTap(HelpInfoBtn, [this] { HelpInfoPanel.Show(); });
  OnSilentTap(HelpInfoCloseBtn, [this] { HelpInfoPanel.Hide(); });
  OnSilentTap(closeBtn, &Window_RichGame::Leave);
  OnSilentTap(StartGameButton, &Window_RichGame::StartGame);
  OnSilentTap(ChangeCardButton, [] { Send(Actor_RichGameReGetCard{}); });
  OnSilentTap(GetRewardButton, &Window_RichGame::Collect);
  OpensOnTap(Find<Button>("Down/Gold/AddBtn"), WinEnum::Win_Shop);
  OpensOnTap(Find<Button>("Down/RedDiamond/AddBtn"), WinEnum::Win_Exchange);
  FollowBalance(txtGoldCoin, ItemIdType::Gold, kWalletDecimals);
  FollowBalance(txtRedDiamond, ItemIdType::RedJewel, kWalletDecimals);

  Listen(&Window_RichGame::OnRichGameDataGet);
  // Start and reward use plain Listen because a refusal has to bring their buttons back; the two
  // handlers detect it with TipIfRefused.
  Listen(&Window_RichGame::OnRichGameStart);
  ListenForSuccess(&Window_RichGame::OnRichGameLockCard);
  ListenForSuccess(&Window_RichGame::OnRichGameReGetCard);
  Listen(&Window_RichGame::OnRichGameGetReward);
  Listen(&Window_RichGame::OnGlobalMessage);
}

void Window_RichGame::Open() {
  AWindow::Open();
  Enter(Stage::Away, Buttons::Start);
  // The panel keeps its last offer while the window is closed. Until a new configuration arrives
  // the stakes are withdrawn, and StartGame does nothing in the stage Away.
  stake->Withdraw();
  table->SetHandCount(1);
  TipsRichGame->SetText("");
  Send(Actor_RichGameDataGet{});
  ShowRulesOnce();
  Publish(Msg::AutoAttackChange, false);
}

void Window_RichGame::Close() {
  AWindow::Close();
  // The stage is set directly, so the stake's lock stays as it was until Open goes through Enter.
  stage = Stage::Away;
}

void Window_RichGame::ShowRulesOnce() {
  // The key holds the user id, so each account on a device has its own first visit.
  const std::string key =
      Format("{0}_{1}", GlobalConstant::RichGameFirstIn, UserComponent::Instance()->User->UserId);
  const bool isFirstVisit = Preferences::GetText(key).empty();
  HelpInfoPanel.SetActive(isFirstVisit);
  if (isFirstVisit) {
    Preferences::SetText(key, "SET");
  }
}

void Window_RichGame::Leave() {
  if (stage == Stage::Playing) {
    OpenWindow(WinEnum::Win_Popout, WinMsg::CloseRichGame, std::string("1"));
  } else {
    Close();
  }
}

void Window_RichGame::Enter(Stage next, Buttons buttons) {
  stage = next;
  // The stake is locked from the sending of the start to the end of the game, because
  // PlayOpenAnimation and Summary still read the bet and the number of hands from the picker.
  stake->isLocked = stage == Stage::StartSent || stage == Stage::Playing;
  ShowButtons(buttons);
}

void Window_RichGame::ShowButtons(Buttons buttons) {
  StartGameButton->GetNode().SetActive(buttons == Buttons::Start);
  ChangeCardButton->GetNode().SetActive(buttons == Buttons::ChangeAndCollect);
  GetRewardButton->GetNode().SetActive(buttons == Buttons::ChangeAndCollect);
  FinalRewardButton.Hide();
}

void Window_RichGame::LayTable() {
  table->SetHandCount(stake->HandCount());
  Enter(Stage::Ready, Buttons::Start);
}

void Window_RichGame::OnRichGameDataGet(const Actor_RichGameDataGet& configuration) {
  // Away means both closed and waiting for this answer, so the stage cannot tell them apart here.
  // Without the test, a late answer would make a closed window Ready.
  if (!IsOpen()) {
    return;
  }
  payouts = configuration.MultipleReward;
  stake->Offer(configuration);
  LayTable();
  TipsRichGame->SetText(kStartPrompt);
}

void Window_RichGame::StartGame() {
  // After a finished game the first tap just lays the table again; the next one starts a game.
  if (stage == Stage::Ended) {
    LayTable();
    return;
  }
  if (stage != Stage::Ready) {
    return;
  }
  const int64_t gold = UserComponent::Instance()->User->Gold;
  // A gold stake is compared for all hands together: 10 hands at 200 need 2000, so a balance of
  // 1999 opens the store and leaves the stage at Ready.
  if (stake->BetType() == ItemIdType::Gold && gold < stake->TotalCost()) {
    ShowTips("金币不足哦！");
    OpenWindow(WinEnum::Win_DiscountStore);
    return;
  }
  // The stage changes before the message goes out, so a second tap finds StartSent and sends
  // nothing.
  Enter(Stage::StartSent, Buttons::None);
  Send(Actor_RichGameStart{.SelectCoinType = stake->BetType(),
                           .SelectCoinNum = stake->BetNum(),
                           .SelectHandNum = stake->HandCount()});
}

// Here and below, an answer that finds another stage belongs to an earlier opening.
void Window_RichGame::OnRichGameStart(const Actor_RichGameStart& deal) {
  // Checked before the stage, so that the player learns of a refusal even when the answer comes
  // too late to act on.
  const bool isRefused = TipIfRefused(deal);
  if (stage != Stage::StartSent) {
    return;
  }
  if (isRefused) {
    Enter(Stage::Ready, Buttons::Start);
    return;
  }
  hands = deal.Cards;
  hasRedrawn = false;
  // The buttons stay hidden until OnWashCardAnima has shown the hand, so neither a redraw nor the
  // reward can be asked for during the animation.
  Enter(Stage::Playing, Buttons::None);
  WhileOpen(OnWashCardAnima());
}

Routine Window_RichGame::OnWashCardAnima() {
  co_await table->WashCardHandAnimation();
  PlaySound("deal");
  table->ShowHandCard(OwnHand().Cards);
  ShowButtons(Buttons::ChangeAndCollect);
  TipsRichGame->SetText(kHoldPrompt);
}

void Window_RichGame::OnRichGameLockCard(const Actor_RichGameLockCard& hold) {
  if (stage == Stage::Playing) {
    table->ShowHold(hold.LockedCard, hold.Result);
  }
}

void Window_RichGame::OnRichGameReGetCard(const Actor_RichGameReGetCard& redraw) {
  if (stage != Stage::Playing) {
    return;
  }
  hands = redraw.Cards;
  hasRedrawn = true;
  ShowButtons(Buttons::None);
  PlaySound("deal");
  table->ShowRedraw(OwnHand().Cards);
  // After a redraw there is nothing left to choose, so the reward is asked for without a tap.
  After(kSecondsBeforeCollecting, [] { Send(Actor_RichGameGetReward{}); });
}

void Window_RichGame::Collect() {
  ShowButtons(Buttons::None);
  // After a redraw, Collect is reached when a reward was refused and its buttons came back; the
  // holds are dropped just for a hand collected as dealt.
  if (!hasRedrawn) {
    table->DropHolds();
  }
  Send(Actor_RichGameGetReward{});
}

void Window_RichGame::OnRichGameGetReward(const Actor_RichGameGetReward& reward) {
  const bool isRefused = TipIfRefused(reward);
  if (stage != Stage::Playing) {
    return;
  }
  if (isRefused) {
    ShowButtons(Buttons::ChangeAndCollect);
  } else {
    WhileOpen(PlayOpenAnimation(reward.Gold, reward.RedDiamond));
  }
}

Routine Window_RichGame::PlayOpenAnimation(int64_t gold, int64_t redDiamond) {
  table->ShowOwnClass(OwnHand().Result);
  if (stake->HandCount() == kRevealedHandCount) {
    co_await table->RevealOtherHands(hands);
  }
  co_await Seconds(kSecondsBeforeSummary);
  ShowWinnings(gold, redDiamond);
  TipsRichGame->SetText(Summary());
  // Ended comes after the animation; until then the stake stays locked and the table cannot be
  // laid anew under the cards being turned.
  Enter(Stage::Ended, Buttons::Start);
}

// Works from the hand classes and the payout table, not from the amounts in the reward. Without a
// table it falls back to a text that names no result.
std::string Window_RichGame::Summary() const {
  if (payouts.empty()) {
    return kUnknownOutcome;
  }
  int64_t tenths = 0;
  for (const CardList& hand : hands) {
    // A class outside the payout table adds nothing.
    tenths += hand.Result >= 0 && hand.Result < std::ssize(payouts) ? payouts[hand.Result] : 0;
  }
  // Tenths are summed over all hands before the division, so that parts of a stake add up: 5 and
  // 15 tenths make 2 stakes, where dividing hand by hand would give 1.
  const int64_t stakes = tenths / kTenthsPerStake;
  if (stakes == 0) {
    return kNothingWon;
  }
  const std::string won =
      ToText(SaturatingMultiply(stakes, stake->BetNum())) + CurrencyName(stake->BetType());
  // Each hand costs one stake, so ten hands break even at 10 stakes; 12 read as a gain and 7 as a
  // loss.
  if (stakes == stake->HandCount()) {
    return Format(kBrokeEven, stakes, won);
  }
  return Format(stakes > stake->HandCount() ? kGained : kLostSome, stakes, won);
}

void Window_RichGame::OnGlobalMessage(const Actor_GlobalMessage& message) {
  if (Marquee::IsAboutCardGame(message.Info)) {
    marquee->ShowGlobalMessage(message.Info);
  }
}

}  // namespace Tavrel::UI
