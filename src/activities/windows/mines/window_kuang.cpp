/*
 * Shows the player's mines and their yields, and sends purchases and sales to the server. Opening
 * asks for the data; the answer fills the figures, sets the countdown and lays out the tiles. A
 * purchase brings a new list, while a sale shows its proceeds and asks for the data again. The
 * serial numbers on the tiles are drawn at random here and kept in the preferences. KuangId and
 * kuangItemInfos are matched by position, so ShowMines sets both before the rows are filled.
 */
#include "activities/windows/mines/window_kuang.h"

#include "account/model/user_component.h"
#include "core/errors.h"
#include "core/helpers/random_helper.h"
#include "core/text/date_time.h"
#include "core/text/format.h"
#include "core/text/json_helper.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/list_view.h"
#include "proto/game/activities.h"

namespace Tavrel::UI {
namespace {

constexpr int kTilesPerRow = 4;
// Serial numbers run from the first up to, but not including, the second.
constexpr int kLowestSerial = 1'000;
constexpr int kSerialsEnd = 9'999;

// The user id keeps the numbers of several accounts on one device apart.
std::string SerialsKey() {
  return Format("KuangId_{0}", UserComponent::Instance()->User->UserId);
}

// Empty when nothing is stored, or when what is stored is no list of numbers.
std::vector<int32_t> StoredSerials() {
  const std::string text = Preferences::GetText(SerialsKey());
  if (text.empty()) {
    return {};
  }
  try {
    // Unreadable text counts as nothing stored; SerialsFor then writes fresh numbers over it as
    // soon as there is a mine.
    return JsonHelper::FromJson<std::vector<int32_t>>(text);
  } catch (const FormatError&) {
    return {};
  }
}

// The stored numbers stay with the mines that they were drawn for; a mine beyond them gets a new
// one. Numbers may repeat.
std::vector<int32_t> SerialsFor(size_t mineCount) {
  // The list grows but is not cut: with three numbers stored, five mines draw two more, while two
  // mines leave all three stored and use the first two.
  std::vector<int32_t> serials = StoredSerials();
  while (serials.size() < mineCount) {
    serials.push_back(RandomHelper::RandomNumber(kLowestSerial, kSerialsEnd));
  }
  // With none, the key stays as it is: deleted after a sale.
  if (!serials.empty()) {
    Preferences::SetText(SerialsKey(), JsonHelper::ToJson(serials));
  }
  return serials;
}

std::string SaleLine(int32_t count, int64_t value) {
  return Format("x {0} = {1}", count, value);
}

}  // namespace

void Window_Kuang::Init() {
  OnTap(btnClose, &Window_Kuang::Close);
  OnTap(BtnPrompt, [this] { PromptPlane.Show(); });
  OnTap(PromptPlane.Find<Button>("BtnHide"), [this] { PromptPlane.Hide(); });
  OnTap(BtnGet, [] { Send(Actor_BuyKuang{}); });
  OnTap(BtnSell, [] { Send(Actor_SellKuang{}); });
  OnTap(SellPlane.Find<Button>("BtnGetReward"), [this] { SellPlane.Hide(); });
  HidePanels();
  ListenForSuccess(&Window_Kuang::OnKuangData);
  // A plain Listen, since OnBuyKuang reads the error itself and also shows the message of a
  // refused purchase.
  Listen(&Window_Kuang::OnBuyKuang);
  ListenForSuccess(&Window_Kuang::OnSellKuang);
}

void Window_Kuang::Open() {
  AWindow::Open();
  HidePanels();
  Send(Actor_ShowKuangData{});
}

void Window_Kuang::Close() {
  AWindow::Close();
  HidePanels();
}

void Window_Kuang::HidePanels() {
  PromptPlane.Hide();
  SellPlane.Hide();
}

void Window_Kuang::OnKuangData(const Actor_ShowKuangData& data) {
  RedReward->SetText(ToText(data.Red));
  RedSum->SetText(ToText(data.RedSum));
  YellowReward->SetText(ToText(data.Yellow));
  YellowSum->SetText(ToText(data.YellowSum));
  BlueReward->SetText(ToText(data.Blue));
  BlueSum->SetText(ToText(data.BlueSum));
  GreenReward->SetText(ToText(data.Green));
  GreenSum->SetText(ToText(data.GreenSum));
  AllGoldPool->SetText(ToText(data.KuangPool));
  const std::optional<DateTime> now = DateTime::Parse(data.CurrentTime);
  const std::optional<DateTime> payout = DateTime::Parse(data.OpenTime);
  // The time left is the difference of two times from the same answer, so the device's clock has
  // no part in it: 10:00 and 12:30 give 9000 seconds. If either cannot be parsed, the countdown
  // stays as it was.
  if (now && payout) {
    StartCountdown((*payout - *now).TotalSeconds());
  }
  ShowMines(data.UserKuangList);
}

void Window_Kuang::OnBuyKuang(const Actor_BuyKuang& reply) {
  if (!reply.Message.empty()) {
    ShowTips(reply.Message);
  }
  // On an error the tiles stay as they are, since the list in the reply is not used.
  if (reply.Error == 0) {
    ShowMines(reply.UserKuangList);
  }
}

void Window_Kuang::OnSellKuang(const Actor_SellKuang& reply) {
  SellPlane.Show();
  SellRed->SetText(SaleLine(reply.RedSum, reply.Red));
  SellYellow->SetText(SaleLine(reply.YellowSum, reply.Yellow));
  SellBlue->SetText(SaleLine(reply.BlueSum, reply.Blue));
  SellGreen->SetText(SaleLine(reply.GreenSum, reply.Green));
  SellStone->SetText(SaleLine(reply.StoneSum, reply.Stone));
  SellAll->SetText(Format("总价值：{0}", reply.AllSellGold));
  // The mines are gone: the next ones get new numbers.
  Preferences::Delete(SerialsKey());
  // Sent after the key is deleted, because the answer leads to ShowMines, which would otherwise
  // find the numbers of the sold mines.
  Send(Actor_ShowKuangData{});
}

void Window_Kuang::StartCountdown(int64_t seconds) {
  if (seconds < 1) {
    // A countdown from earlier data would go on writing over the text, so it has to stop first.
    countdown.Stop();
    ShowTimeLeft(0);
    return;
  }
  countdown.Start(seconds, {this, &Window_Kuang::ShowTimeLeft});
}

void Window_Kuang::ShowTimeLeft(int64_t seconds) {
  if (seconds < 1) {
    CountDown->SetText("可领取！");
    return;
  }
  CountDown->SetText(DurationInWords(seconds));
}

void Window_Kuang::ShowMines(const std::vector<int32_t>& mines) {
  kuangItemInfos = mines;
  KuangId = SerialsFor(kuangItemInfos.size());
  // Six mines give 2 rows and none gives 1. When the last row is full, one more follows with its
  // tiles hidden: 8 mines give 3 rows.
  const auto rows = static_cast<int>(kuangItemInfos.size() / kTilesPerRow + 1);
  ScrollView_Item->Show(rows, {this, &Window_Kuang::FillRow}, Scroll::ToStart);
  noMines.SetActive(kuangItemInfos.empty());
}

void Window_Kuang::FillRow(Node row, int index) {
  for (int slot = 1; slot <= kTilesPerRow; ++slot) {
    const Node tile = row.Find(Format("Item{0}", slot));
    // Slots count from 1 as in the node names, rows and positions from 0: slot 3 of row 1 is
    // position 6, the seventh mine.
    const auto position = static_cast<size_t>(index) * kTilesPerRow + slot - 1;
    // Both lists are checked, because the number is read from KuangId while the mines are counted
    // in kuangItemInfos. Tiles past the end are hidden.
    const bool isMine = index >= 0 && position < kuangItemInfos.size() && position < KuangId.size();
    tile.SetActive(isMine);
    if (isMine) {
      tile.Find<Text>("Text")->SetText(Format("编号:{0}", KuangId[position]));
    }
  }
}

}  // namespace Tavrel::UI
