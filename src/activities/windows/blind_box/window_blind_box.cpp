/*
 * Draws the day's blind boxes from the server's data, and sends requests to open a box or buy a
 * further opening. Each Actor_GetBlindBoxData is kept for BuyOpening and redraws the whole window.
 * A reward answer only shows the prizes and asks for the data again, so the boxes and counts
 * change by that one path. ChargeIds holds one entry per opening of the day, and its length is the
 * daily limit.
 */
#include "activities/windows/blind_box/window_blind_box.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "core/text/format.h"
#include "engine/widgets/layout.h"
#include "ui/dialogs/purchases.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {
namespace {

constexpr int kBoxCount = 8;
// The luck bar's fill after each opening of the day; the marks at 4 and 6 stand on these.
constexpr std::array<float, 6> kLuckFill{0.02f, 0.22f, 0.41f, 0.61f, 0.8f, 1.0f};

// After 3 openings the fill is the third entry, 0.41; a count outside 1 to 6 gives an empty bar.
float LuckFillFor(int32_t usedCount) {
  const bool isOnBar = usedCount >= 1 && usedCount <= std::ssize(kLuckFill);
  return isOnBar ? kLuckFill[static_cast<size_t>(usedCount - 1)] : 0.0f;
}

// Openings at or past the end of the day's goods are beyond the daily limit.
bool IsPastLimit(const Actor_GetBlindBoxData& data, int32_t opening) {
  // With six ids, opening 5 is the last one allowed and 6 is past the limit. Negative numbers
  // count as past it too, so a false result means the index is valid.
  return opening < 0 || opening >= std::ssize(data.ChargeIds);
}

// Does not check its index; callers ask IsPastLimit first.
int32_t ChargeIdOf(const Actor_GetBlindBoxData& data, int32_t opening) {
  return data.ChargeIds[static_cast<size_t>(opening)];
}

struct Content {
  std::string text;
  Ref<Sprite> picture;
};

// An item comes before red diamonds, and red diamonds before gold.
Content ContentOf(const BlindBoxData& box) {
  // Only the first kind that matches is shown, even if the box holds several.
  if (box.ItemId > 0) {
    return {BagComponent::Instance()->GetItemName(box.ItemId) + ToText(box.ItemNum) + "张",
            ItemPicture(box.ItemId)};
  }
  if (box.RedDiamond >= 1) {
    return {"粉钻" + WholeWan(box.RedDiamond, kWan + 1), PictureOf("Prefabs/Items/f1")};
  }
  return {"能量" + WholeWan(box.Gold, kWan + 1), PictureOf("Prefabs/Items/n1")};
}

void ShowPrize(int64_t itemId, int64_t num) {
  ItemGetComponent::Instance()->ShowItemGet(itemId, num);
}

}  // namespace

void Window_BlindBox::Init() {
  OnTap(CloseBtn, [this] { CloseForNextPopupInLobby(*this); });
  Listen(&Window_BlindBox::OnGetBlindBoxData);
  ListenForSuccess(&Window_BlindBox::OnGetBlindBoxReward);
  OnTap(Box1Btn, &ShowTips, "幸运值达到4时通过邮件发放海量奖励");
  OnTap(Box2Btn, &ShowTips, "幸运值达到6时通过邮件发放豪华大奖");
  OnTap(StartBtn, &Window_BlindBox::BuyOpening);
}

void Window_BlindBox::Open() {
  AWindow::Open();
  Send(Actor_GetBlindBoxData{});
}

void Window_BlindBox::OnGetBlindBoxData(const Actor_GetBlindBoxData& data) {
  ActorBlindBoxData = data;
  // A total of 3 with 1 used leaves 2. The subtraction is done in 64 bits, so it cannot overflow.
  const int64_t left = int64_t{data.TotalCount} - data.HasUseCount;
  // The data can arrive after the window has closed, and the tip should not appear then.
  if (left > 0 && IsOpen()) {
    ShowTips(Format("当前可开启{0}次盲盒", left));
  }
  TodayOpenCountText->SetText(
      Format("今日盲盒开启次数：<color=#FFE222>{0}/{1}(每日开启6次)</color>", data.HasUseCount,
             data.TotalCount));
  LuckyImage->fillAmount = LuckFillFor(data.HasUseCount);
  ShowStartButton(data);

  // All the boxes are closed again first, because the data lists only boxes with content; the loop
  // after this one opens those. In the other order, this loop would cover them up.
  for (int number = 1; number <= kBoxCount; ++number) {
    const Node box = BlindBoxList.Find(ToText(number));
    box.Find("UnOpen").Show();
    box.Find("HasOpen").Hide();
    OnTap(box.Find<Button>("UnOpen/Button"),
          [number] { Send(Actor_GetBlindBoxReward{.Pos = number}); });
  }
  for (const BlindBoxData& content : data.BlindBoxDatas) {
    // A position without a node is skipped.
    if (const Node box = BlindBoxList.TryFind(ToText(content.Pos))) {
      ShowBox(box, content);
    }
  }
}

void Window_BlindBox::ShowStartButton(const Actor_GetBlindBoxData& data) {
  const Node button = StartBtn->GetNode();
  const auto showLabel = [&button](std::string_view label, bool isPrice) {
    button.Find<Text>("Value")->SetText(label);
    button.Find("Image").SetActive(isPrice);
    button.Find("Text").SetActive(isPrice);
  };
  // Has to come first: it also ensures that TotalCount is a valid index for the price lookup in
  // the last branch.
  if (IsPastLimit(data, data.TotalCount)) {
    showLabel("今日已达上限", false);
  } else if (data.TotalCount == 1 && data.HasUseCount == 0) {
    showLabel("首次开启免费", false);
  } else if (const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(
                 ChargeIdOf(data, data.TotalCount))) {
    // The price of the next opening to buy.
    showLabel(ToText(good->PearlPrice()), true);
  }
  // The label's length and the visible parts have just changed, so the button is laid out anew.
  RebuildLayout(button);
}

void Window_BlindBox::ShowBox(Node box, const BlindBoxData& content) {
  // Takes away the handler that OnGetBlindBoxData has just wired, so an opened box sends no
  // further request.
  box.Find<Button>("UnOpen/Button")->OnClick.Clear();
  box.Find("UnOpen").Hide();
  box.Find("HasOpen").Show();
  const auto [text, picture] = ContentOf(content);
  box.Find<Text>("HasOpen/Image/Text")->SetText(text);
  ShowPicture(box.Find<Image>("HasOpen/Image/ItemImage"), picture);
}

void Window_BlindBox::OnGetBlindBoxReward(const Actor_GetBlindBoxReward& reward) {
  // The three kinds are tested separately, so one answer can show several prizes, unlike
  // ContentOf, which picks one.
  if (reward.Gold > 0) {
    ShowPrize(ItemIdType::Gold, reward.Gold);
  }
  if (reward.RedDiamond > 0) {
    ShowPrize(ItemIdType::RedJewel, reward.RedDiamond);
  }
  if (reward.ItemId > 0) {
    ShowPrize(reward.ItemId, reward.ItemNum);
  }
  Send(Actor_GetBlindBoxData{});
}

// Buys the opening that comes after those used. The free one is used by tapping a box.
void Window_BlindBox::BuyOpening() {
  // Nothing can be bought until the first data has arrived, as the ids come from it.
  if (!ActorBlindBoxData) {
    ShowTips("数据异常");
    return;
  }
  const Actor_GetBlindBoxData& data = *ActorBlindBoxData;
  // The check on HasUseCount is what makes the lookup below valid.
  if (IsPastLimit(data, data.TotalCount) || IsPastLimit(data, data.HasUseCount)) {
    ShowTips("今日购买已达上限，请明日再来");
    return;
  }
  const int32_t chargeId = ChargeIdOf(data, data.HasUseCount);
  // An id of 0 marks an opening that is not for sale, so the player is sent to tap a box.
  if (chargeId == 0) {
    ShowTips("请先从上方盲盒中选择一个");
    return;
  }
  if (!BuyWithPearls(chargeId)) {
    ShowTips("商品订单不存在");
  }
}

}  // namespace ZoHotfix
