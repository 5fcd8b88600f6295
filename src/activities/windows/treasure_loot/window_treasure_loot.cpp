/*
 * Shows the lottery's periods and past draws as lists filled from the server's answers. Opening
 * the window asks for the periods, and SetData stores them and fills the rows. Joining sends only
 * the period's id; whatever the answer, the list is requested again, so the rows change through
 * SetData alone. The history is requested by its button, and its panel opens when the answer
 * arrives. Details, rules and history are panels inside the window, hidden whenever it opens.
 */
#include "activities/windows/treasure_loot/window_treasure_loot.h"

#include "account/model/bag_component.h"
#include "core/text/format.h"
#include "proto/game/activities.h"
#include "ui/dialogs/purchases.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

// The item id that stands for "no entry price". FillPeriodRow and ShowPriceIcon both test for it.
constexpr int32_t kFree = 0;
// Any other result makes a history row read as called off.
constexpr int32_t kDrawn = 1;
// Amounts above 100000 are written in 万.
constexpr int64_t kFirstAmountInWan = 100'001;

// The four names run from the smallest pile to the largest, one more than there are steps in
// kPictureSteps.
struct PrizePictures {
  int32_t itemId;
  std::array<std::string_view, 4> bySize;
};

// Up to 100000, up to 1000000, up to 5000000, and more.
constexpr std::array<int64_t, 3> kPictureSteps{100'000, 1'000'000, 5'000'000};
// An item missing here takes its own id as the picture's name.
constexpr PrizePictures kPrizePictures[] = {
    {ItemIdType::Gold, {"j1", "j2", "j4", "j5"}},
    {ItemIdType::RedJewel, {"z2", "z3", "z4", "z5"}},
};

constexpr const char* kRules =
    "1.每期夺宝设有奖品、参与费用、人数上限和开奖时间，免费场每期限参与一次。\n"
    "2.每参与一次即获得一个夺宝号码，参与次数越多，中奖机会越大。\n"
    "3.到达开奖时间且参与人数已满的，系统从本期全部号码中随机抽取一个幸运号码，"
    "持有该号码的机长获得本期奖品。\n"
    "4.到达开奖时间参与人数仍未满的，本期流局，参与费用通过邮件如数退还。\n"
    "5.奖品通过邮件发放，请前往邮箱领取。\n"
    "6.开奖结果可在夺宝记录中查看。";

std::string PeriodTitle(int32_t lootDayId, int32_t itemId, int32_t amount) {
  return Format("[第{0}期]奖品：{1}{2}", lootDayId, WholeWan(amount, kFirstAmountInWan),
                BagComponent::Instance()->GetItemName(itemId));
}

// Parted by single spaces, with none at the ends: "12" and "40" give "12 40". No codes give an
// empty text.
std::string OwnCodes(const std::vector<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes) {
    joined += (joined.empty() ? "" : " ") + code;
  }
  return joined;
}

std::string PrizePictureName(int32_t itemId, int64_t amount) {
  const auto pictures = std::ranges::find(kPrizePictures, itemId, &PrizePictures::itemId);
  if (pictures == std::end(kPrizePictures)) {
    return ToText(itemId);
  }
  // The number of steps exceeded is the index, from 0 to 3. For gold, 100000 exceeds none and
  // gives "j1", 100001 gives "j2", 5000000 exceeds two and gives "j4", and 5000001 gives "j5".
  const auto size =
      std::ranges::count_if(kPictureSteps, [amount](int64_t step) { return amount > step; });
  return std::string(pictures->bySize[size]);
}

// An item that this client has no picture of shows a question mark rather than the picture of the
// period that the row showed before.
void ShowPrizeIcon(const Ref<Image>& image, int32_t itemId, int64_t amount) {
  // The picture by amount is tried first; if it is not found, the item's general picture takes its
  // place.
  Ref<Sprite> pile = PictureOf("Prefabs/Items/" + PrizePictureName(itemId, amount));
  ShowPicture(image, pile ? std::move(pile) : ItemPicture(itemId));
}

// The entry price's icon; a free period has none.
void ShowPriceIcon(const Ref<Image>& image, int32_t itemId) {
  // Set both ways, so that a row that last showed a free period gets its icon back.
  image->GetNode().SetActive(itemId != kFree);
  if (itemId != kFree) {
    ShowItemIcon(image, itemId);
  }
}

// The label stays in the usual colour and the notice after it is red. The three result lines of a
// history row share it.
std::string CalledOff(std::string_view label) {
  return std::string(label) + "<color=red>人数不足，已流局</color>";
}

}  // namespace

void Window_TreasureLoot::Init() {
  OnTap(CloseBtn, [this] { CloseForNextPopup(*this); });
  Listen(&Window_TreasureLoot::SetData);
  Listen(&Window_TreasureLoot::OnJoinTreasureLoot);
  Listen(&Window_TreasureLoot::SetHistoryData);

  OnTap(LootInfoPanel.Find<Button>("Head/btnClose"), [this] { LootInfoPanel.Hide(); });
  OnTap(LootInfoPanel.Find<Button>("CloseButton"), [this] { LootInfoPanel.Hide(); });
  RulePanel.Find<Text>("Rules/Viewport/Content/Text")->SetText(kRules);
  OnTap(RuleButton, [this] { RulePanel.Show(); });
  OnTap(RulePanel.Find<Button>("Head/btnClose"), [this] { RulePanel.Hide(); });
  // Only asks for the data. SetHistoryData shows the panel, so it never appears with rows still to
  // be filled.
  OnTap(HistoryButton, [] { Send(Actor_TreasureLootHistoryData{}); });
  OnTap(HistoryPanel.Find<Button>("Head/btnClose"), [this] { HistoryPanel.Hide(); });
  OnTap(MailButton, [] { OpenWindow(WinEnum::Win_Email, UILayer::Center); });
}

void Window_TreasureLoot::Open() {
  AWindow::Open();
  Send(Actor_TreasureLootData{});
  // The panels keep their state between openings, so one left open would otherwise cover the list.
  LootInfoPanel.Hide();
  RulePanel.Hide();
  HistoryPanel.Hide();
}

// The member is assigned first and the list is given the member, not the message, whose contents
// do not last.
void Window_TreasureLoot::SetData(const Actor_TreasureLootData& data) {
  treasureLootData = data.TreasureLootDatas;
  ShowList(scrollList, treasureLootData, this, &Window_TreasureLoot::FillPeriodRow);
}

// Fills every part of the row for both outcomes of each condition, because a row may have shown
// another period before.
void Window_TreasureLoot::FillPeriodRow(Node row, const TreasureLootData& period) {
  const bool isFree = period.EnrollRequireItemId == kFree;
  const bool hasNumbers = !period.SelfCodes.empty();
  row.Find<Text>("Title")->SetText(
      PeriodTitle(period.LootDayId, period.RewardItemId, period.RewardItemNum));
  row.Find<Text>("Description")->SetText("开奖时间：\n" + period.OpenTime);
  ShowPrizeIcon(row.Find<Image>("Icon/ItemImage"), period.RewardItemId, period.RewardItemNum);
  row.Find<Text>("Icon/Image/Text")->SetText(WholeWan(period.RewardItemNum, kFirstAmountInWan));
  // A free period shows no head count, though its count still decides below whether it is full.
  row.Find<Text>("PeopleCount")
      ->SetText(isFree ? "" : Format("{0}/{1}", period.DayJoinPeopleCount, period.PeoPleMax));
  ShowPriceIcon(row.Find<Image>("BtnGet/Icon"), period.EnrollRequireItemId);

  // Waiting means that the player cannot join now: the period is full, or it is free and already
  // joined. At 3 of 10, a free period with one own number waits, while a paid one still offers its
  // button, since it can be joined repeatedly. At 10 of 10 both wait.
  const bool isWaiting = period.DayJoinPeopleCount >= period.PeoPleMax || (isFree && hasNumbers);
  row.Find("BtnGet").SetActive(!isWaiting);
  row.Find("WaitOpen").SetActive(isWaiting);
  row.Find<Text>("BtnGet/Text")
      ->SetText(isFree ? "免费" : WholeWan(period.EnrollRequireItemNum, kFirstAmountInWan));

  // Exactly one of the three tips shows: Tips1 for gold, Tips2 for red diamonds and Tips0 for any
  // other prize.
  row.Find("Tips0").SetActive(period.RewardItemId != ItemIdType::Gold &&
                              period.RewardItemId != ItemIdType::RedJewel);
  row.Find("Tips1").SetActive(period.RewardItemId == ItemIdType::Gold);
  row.Find("Tips2").SetActive(period.RewardItemId == ItemIdType::RedJewel);

  // Captures the id by value, as the period itself belongs to a vector that the next SetData
  // replaces.
  OnTap(row.Find<Button>("BtnGet"),
        [id = period.LootDayId] { Send(Actor_JoinTreasureLoot{.LootDayId = id}); });
  row.Find("HasJoinCount").SetActive(hasNumbers);
  row.Find<Text>("HasJoinCount/Text")
      ->SetText(Format("已参与<color=yellow> {0} </color>次", period.SelfCodes.size()));
  // The details consist mainly of the player's own numbers, so without any a tap on the row does
  // nothing.
  if (hasNumbers) {
    OnSilentTap(row.Get<Button>(), &Window_TreasureLoot::ShowLootInfo, period);
  } else {
    OnSilentTap(row.Get<Button>(), [] {});
  }
}

// A refusal shows the server's message, a success the number drawn for the player. The list is
// requested either way, since head counts, own numbers and the waiting state may have changed.
void Window_TreasureLoot::OnJoinTreasureLoot(const Actor_JoinTreasureLoot& answer) {
  ShowTips(answer.Error != 0 ? answer.Message : "参与成功，您的号码为" + answer.Code);
  Send(Actor_TreasureLootData{});
}

// Filled from the period handed over by the tapped row, without asking the server again. The panel
// is shown last, once all its texts are set.
void Window_TreasureLoot::ShowLootInfo(const TreasureLootData& period) {
  LootInfoPanel.Find<Text>("Head/title/txtTitle")
      ->SetText(PeriodTitle(period.LootDayId, period.RewardItemId, period.RewardItemNum));
  LootInfoPanel.Find<Text>("Body/ItemInfo/Name")
      ->SetText(WholeWan(period.RewardItemNum, kFirstAmountInWan) +
                BagComponent::Instance()->GetItemName(period.RewardItemId));
  LootInfoPanel.Find<Text>("Body/ItemInfo/Time")->SetText(period.OpenTime);
  LootInfoPanel.Find<Text>("Code")->SetText(OwnCodes(period.SelfCodes));
  ShowPrizeIcon(LootInfoPanel.Find<Image>("Body/ItemInfo/itemIcon"), period.RewardItemId,
                period.RewardItemNum);
  LootInfoPanel.Show();
}

// Totals and rows are set before the panel is shown. Any arrival of this message opens the panel.
void Window_TreasureLoot::SetHistoryData(const Actor_TreasureLootHistoryData& data) {
  treasureLootHistoryData = data.TreasureLootHistoryDatas;
  HistoryPanel.Find<Text>("Head/Info/SuccessCount")->SetText(ToText(data.SuccessCount) + "次");
  HistoryPanel.Find<Text>("Head/Info/TotalSuccessRedDiamond")
      ->SetText(ToText(data.TotalSuccessRedDiamond));
  HistoryPanel.Find<Text>("Head/Info/TotalSuccessGold")->SetText(ToText(data.TotalSuccessGold));
  ShowList(historyList, treasureLootHistoryData, this, &Window_TreasureLoot::FillHistoryRow);
  HistoryPanel.Show();
}

// The winning number and the winner's name are read only for a drawn period; otherwise the state,
// number and name lines all carry the notice from CalledOff.
void Window_TreasureLoot::FillHistoryRow(Node row, const TreasureLootHistoryData& draw) {
  const bool isDrawn = draw.LootResult == kDrawn;
  row.Find<Text>("Title")->SetText(
      PeriodTitle(draw.LootDayId, draw.RewardItemId, draw.RewardItemNum));
  row.Find<Text>("People")->SetText(
      Format("参与人次：{0} / {1}", draw.JoinPeopleCount, draw.MaxPeopleCount));
  row.Find<Text>("State")->SetText(isDrawn ? "夺宝状态：<color=lime>开奖成功</color>"
                                           : CalledOff("夺宝状态："));
  row.Find<Text>("Code")->SetText(isDrawn
                                      ? "幸运号码：<color=lime>" + draw.WinningNumber + "</color>"
                                      : CalledOff("幸运号码："));
  row.Find<Text>("Name")->SetText(isDrawn ? "幸运机长：<color=lime>" + draw.WinnerName + "</color>"
                                          : CalledOff("幸运机长："));
  row.Find<Text>("Time")->SetText("开奖时间：" + draw.OpenRewardTime);
  // Own numbers are listed for called-off periods too, as the player may have joined them.
  row.Find<Text>("MyCode")->SetText(
      "我的号码：<color=yellow>" +
      (draw.SelfCodes.empty() ? std::string("未参与") : OwnCodes(draw.SelfCodes)) + "</color>");
  row.Find("Tips").SetActive(draw.IsSelfWin);
  ShowPrizeIcon(row.Find<Image>("Icon/ItemImage"), draw.RewardItemId, draw.RewardItemNum);
}

}  // namespace Tavrel::UI
