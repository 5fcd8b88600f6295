/*
 * Draws once or ten times from a wheel of prizes and plays the result. The first data fills the
 * wheel and opens the way for Draw, which sends the request at once if free draws cover it and
 * otherwise asks the player to confirm the cost. A successful answer starts a routine that either
 * runs the marker to the won slot or reveals ten prizes one by one. Fresh data is requested at the
 * same time, so counts and costs can change while the routine runs.
 */
#include "shop/windows/promotions/window_lucky_chou.h"

#include "account/model/bag_component.h"
#include "ui/services/flying_component.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int kTenfold = 10;
constexpr int kWheelSlots = 12;
constexpr int kFullTurns = 4;
// Each move of the marker waits this much longer than the one before.
constexpr double kSlowingSeconds = 0.002;
constexpr float kMoveVolume = 0.3f;
constexpr double kSecondsPerReveal = 0.3;
// The Num of a skin is a number of days, and from this many on it reads as permanent: 3649 is
// shown as days, 3650 is not.
constexpr int64_t kDaysForEver = 3'650;
constexpr std::array<std::string_view, 2> kResultPages{"1", "10"};

constexpr const char* kRules =
    "【活动规则】<color=yellow>\n1.每日单笔充值大于等于50元增加1次抽奖机会，零点重置； </color>\n"
    "2.每次抽奖增加1点幸运值，幸运值满500必得本期大奖“黑金暴君”永久皮肤；\n"
    "3.每次抽取到大奖后，幸运值清零，已拥有战机，在抽到自动折算成金币\n"
    "4.点击皮肤可查看皮肤效果";

struct Skin {
  int64_t itemId;
  std::string_view name;
  std::string_view skill;
  int bonusPercent;
};

constexpr std::array<Skin, 2> kSkins{{
    {1002, "凤翼云霄", "凤舞九天", 2},
    {1003, "黑金暴君", "死灵射线", 5},
}};

// Null for a prize that is not in kSkins, which the helpers below use as their test for a skin.
const Skin* SkinOf(const ItemInfo& prize) {
  const auto skin = std::ranges::find(kSkins, prize.ItemId, &Skin::itemId);
  return skin == kSkins.end() ? nullptr : &*skin;
}

std::string PreviewOf(const Skin& skin) {
  return Format(
      "<color=orange>【战机皮肤：{0}】</color>\n<color=red>技能：{1}</color>\n"
      "<color=orange>每次击败敌机将额外获得最多</color><color=yellow>{2}%</color>"
      "<color=orange>的金币</color>",
      skin.name, skin.skill, skin.bonusPercent);
}

bool IsCurrency(const ItemInfo& prize) {
  return prize.ItemId == ItemIdType::Gold || prize.ItemId == ItemIdType::RedJewel;
}

std::string AmountOf(const ItemInfo& prize) {
  if (SkinOf(prize)) {
    return prize.Num < kDaysForEver ? Format("{0}天", prize.Num) : "永久";
  }
  return IsCurrency(prize) ? GeneralWan(prize.Num, kAlwaysInWan) : ToText(prize.Num);
}

std::string NameOf(const ItemInfo& prize) {
  if (const Skin* skin = SkinOf(prize)) {
    return Format("【{0}】", skin->name);
  }
  if (IsCurrency(prize)) {
    return CurrencyName(prize.ItemId);
  }
  return BagComponent::Instance()->GetItemName(prize.ItemId);
}

// A skin has a picture of its own in the cell; any other prize goes on the icon.
void ShowPrizePicture(Node cell, std::string_view icon, const ItemInfo& prize) {
  // Goes through both skins, so a cell that is filled again also loses the picture of its former
  // prize.
  for (const Skin& skin : kSkins) {
    cell.Find(Format("Plane{0}", skin.itemId)).SetActive(skin.itemId == prize.ItemId);
  }
  cell.Find(icon).SetActive(!SkinOf(prize));
  if (!SkinOf(prize)) {
    ShowPileOrIcon(cell.Find<Image>(icon), prize.ItemId);
  }
}

void SetItemShow(Node item, const ItemInfo& prize) {
  // Tests a range of ids with both ends included, so it relies on the card ids lying together
  // between FrenzyCard and BossToken.
  const bool isCard =
      prize.ItemId >= ItemIdType::FrenzyCard && prize.ItemId <= ItemIdType::BossToken;
  ShowPrizePicture(item, "ItemImage", prize);
  item.Find<Text>("Image/Text")->SetText(AmountOf(prize) + (isCard ? "张" : ""));
  item.Find<Text>("Name")->SetText(NameOf(prize));
  item.Show();
  PlaySound("victory");
}

void ShowDrawButton(Node button, int freeDraws, int cost) {
  button.Find("Free").SetActive(freeDraws > 0);
  button.Find("Icon").SetActive(freeDraws <= 0);
  button.Find<Text>("Text")->SetText(
      "x" + (freeDraws > 0 ? ToText(freeDraws) : WholeWan(cost, kAlwaysInWan)));
}

}  // namespace

void Window_LuckyChou::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  ShowsRulesOnTap(BtnHelp, kRules);
  OnTap(BtnChou1, &Window_LuckyChou::Draw, 1);
  OnTap(BtnChou10, &Window_LuckyChou::Draw, kTenfold);
  // While a result is being played IsShowResult is true and the tap leaves the panel up;
  // afterwards the same tap hides it.
  OnSilentTap(ResultTrans.Find<Button>("Background"),
              [this] { ResultTrans.SetActive(IsShowResult); });
  Listen(&Window_LuckyChou::OnGetLuckyChouData);
  ListenForSuccess(&Window_LuckyChou::OnLuckyChouAction);
}

void Window_LuckyChou::Open() {
  AWindow::Open();
  ResultTrans.Hide();
  Send(Actor_GetLuckyChouData{});
}

void Window_LuckyChou::OnGetLuckyChouData(const Actor_GetLuckyChouData& data) {
  FreeCountText->SetText(ToText(data.FreeCount));
  LuckyValueText->SetText(ToText(data.LuckyValue));
  ShowDrawButton(BtnChou1->GetNode(), data.FreeCount, data.OneLuckyCost);
  // Whole tenfold draws that the free ones cover: 25 give 2, while 9 give 0 and the button shows
  // its cost.
  ShowDrawButton(BtnChou10->GetNode(), data.FreeCount / kTenfold, data.TenLuckyCost);
  // Only once, as further data arrives while the marker runs.
  if (!luckyChouData) {
    ShowSlots(NumberedChildren(ItemList), data.LuckyItems, this, &Window_LuckyChou::FillWheelSlot);
  }
  // Stored after the wheel is filled, since an empty luckyChouData is the sign that it has not
  // been.
  luckyChouData = data;
}

void Window_LuckyChou::FillWheelSlot(Node slot, const ItemInfo& prize) {
  ShowPrizePicture(slot, "Icon", prize);
  slot.Find<Text>("Text")->SetText(AmountOf(prize));
  slot.Find("Select").Hide();
  if (const Skin* skin = SkinOf(prize)) {
    ShowsRulesOnTap(slot.Find<Button>("Button"), PreviewOf(*skin));
  }
}

void Window_LuckyChou::Draw(int count) {
  // Without data neither the free draws nor the cost are known, and during a result a further draw
  // is refused.
  if (!luckyChouData || IsShowResult) {
    return;
  }
  const auto draw = [count] { Send(Actor_LuckyChouAction{.Count = count}); };
  // Free draws cover the whole count or none of it: with 7 left, a tenfold draw asks for its full
  // price.
  if (luckyChouData->FreeCount >= count) {
    draw();
    return;
  }
  FlyingComponent::Instance()->ShowQuestion(
      Format("是否消费<color=#C92E14>{0}钻石</color>进行{1}抽奖吗？",
             count == 1 ? luckyChouData->OneLuckyCost : luckyChouData->TenLuckyCost,
             count == 1 ? "一次" : "十连"),
      draw);
}

void Window_LuckyChou::OnLuckyChouAction(const Actor_LuckyChouAction& result) {
  // A routine that still runs would move the marker and change the panel along with the new one.
  animation.Stop();
  animation = Start(OnLuckyChouActionAnimation(result));
  Send(Actor_GetLuckyChouData{});
}

// Takes the result by value because the routine goes on after its caller has returned; a reference
// could be left dangling at the first wait. An answer that fits neither branch shows nothing and
// just clears the flag.
Routine Window_LuckyChou::OnLuckyChouActionAnimation(Actor_LuckyChouAction result) {
  IsShowResult = true;
  if (result.Count == 1 && result.Items.size() == 1) {
    // Keeps the index within the slots of the wheel, 1 to 12, because the marker's path is worked
    // out from it.
    co_await RunMarkerTo(std::clamp(result.Index, 1, kWheelSlots));
    SetItemShow(ResultTrans.Find("1/Item"), result.Items.front());
    ShowResultPanel("1");
  } else if (result.Count == kTenfold) {
    co_await RevealTen(result.Items);
  }
  IsShowResult = false;
}

// Runs the marker from slot 1 through four full turns and on to the slot. For slot 3 that is 48 +
// 3 - 1 = 50 moves, and 50 % 12 + 1 = 3. The waits grow from 0 to 0.098 seconds and add up to
// 2.45. A mark left by the last draw goes out as the first turn passes over it.
Routine Window_LuckyChou::RunMarkerTo(int slotNumber) {
  const auto marker = [this](int moves) {
    return ItemList.Find(Format("{0}/Select", moves % kWheelSlots + 1));
  };
  marker(0).Show();
  for (int move = 0; move < kFullTurns * kWheelSlots + slotNumber - 1; ++move) {
    PlaySound("bet", kMoveVolume);
    co_await Seconds(move * kSlowingSeconds);
    marker(move).Hide();
    marker(move + 1).Show();
  }
}

// Hides the old items before the panel appears, then shows one prize at a time. The shorter of the
// two lists sets the end, so extra prizes or cells are passed over. The last prize is followed by
// a wait too, so ten take 3 seconds, during which IsShowResult stays true.
Routine Window_LuckyChou::RevealTen(std::vector<ItemInfo> prizes) {
  const std::vector<Node> items = NumberedChildren(ResultTrans.Find("10"), "Item ({0})");
  std::ranges::for_each(items, &Node::Hide);
  ShowResultPanel("10");
  for (size_t i = 0; i < std::min(items.size(), prizes.size()); ++i) {
    SetItemShow(items[i], prizes[i]);
    co_await Seconds(kSecondsPerReveal);
  }
}

// Picks the page while the panel may still be hidden, so that it comes up with the right one.
void Window_LuckyChou::ShowResultPanel(std::string_view page) {
  ShowOnly(ResultTrans, page, kResultPages);
  ResultTrans.Show();
}

}  // namespace ZoHotfix
