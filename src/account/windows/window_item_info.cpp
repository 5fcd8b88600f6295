/*
 * Shows one item's card and the button that fits its type. Two messages open it: ShowItemInfo
 * builds the card from the item's config and offers an action by type, while ShowJDItemInfo needs
 * an entry in the bag and offers appraisal in place. Both go through ShowCard, which clears the
 * buttons of the previous item before a new one is shown. Sales are answered in OnBagItemSell,
 * which pays out the popup and corrects the count on the card.
 */
#include "account/windows/window_item_info.h"

#include "account/model/bag_component.h"
#include "account/model/item_kind.h"
#include "activities/model/novice_component.h"
#include "engine/widgets/layout.h"
#include "proto/common/items.h"
#include "proto/game/player.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/appraisal.h"

namespace Tavrel::UI {
namespace {

constexpr int kGuideStepOfAppraiseButton = 10;
constexpr int kGoldPage = 1;
constexpr int kRedDiamondPage = 2;

// 0 when the text is no id.
int32_t ItemIdIn(const std::string* text) {
  return text ? ParseInt(*text).value_or(0) : 0;
}

// An item that the bag does not list counts as 0.
int64_t OwnedCount(int64_t itemId) {
  const Optional<ItemInfo> entry = BagComponent::Instance()->GetItemInfoByItemId(itemId);
  return entry ? entry->Num : 0;
}

// The item must be in the bag, as the entry is used without a test. OfferAction keeps to this by
// checking the count before it runs the action.
void PickQuantityToSell(int64_t itemId) {
  OpenWindow(WinEnum::Win_BuyItem, WinMsg::CustomSell,
             *BagComponent::Instance()->GetItemInfoByItemId(itemId));
}

void PointToTheCave() {
  PlayClick();
  ShowTips("前往矿区使用吧！");
}

}  // namespace

void Window_ItemInfo::RegisterActions() {
  Handle(WinMsg::ShowItemInfo, &Window_ItemInfo::OnShowItemInfo);
  Handle(WinMsg::ShowJDItemInfo, &Window_ItemInfo::OnShowJDItemInfo);
}

void Window_ItemInfo::Init() {
  NoviceComponent::Instance()->SetStepTargetAndAction(kGuideStepOfAppraiseButton, Find("NoviceGo"));
  OnSilentTap(CloseButton, &Window_ItemInfo::Close);
  Listen(&Window_ItemInfo::OnBagItemSell);
  // The appraisal office shows the outcome.
  Listen(Msg::BagItemJianDing, [] { CloseWindow(WinEnum::Win_ItemInfo); });
}

void Window_ItemInfo::Open() {
  AWindow::Open();
  OnJianDingTrans.Hide();
}

void Window_ItemInfo::OnShowItemInfo(const std::string* itemId) {
  const int32_t id = ItemIdIn(itemId);
  const Optional<ItemInfo> config = BagComponent::Instance()->GetItemConfig(id);
  // Missing text, text that is no number and an id without a config all end here, and the window
  // closes instead of showing an empty card.
  if (id == 0 || !config) {
    Close();
    return;
  }
  // The count may be 0, since an item can be looked at without being owned. Its button is still
  // shown, but a tap on it then does nothing.
  ShowCard(*config, config->Quality, OwnedCount(id));
  OfferAction(*config);
  NoviceComponent::ShowNoviceStep(kGuideStepOfAppraiseButton);
}

void Window_ItemInfo::OnShowJDItemInfo(const std::string* itemId) {
  const int32_t id = ItemIdIn(itemId);
  const Optional<ItemInfo> entry = BagComponent::Instance()->GetItemInfoByItemId(id);
  // Stricter than OnShowItemInfo: a config is not enough, for there must be an entry in the bag to
  // appraise. If the config is missing, the quality falls back to 1.
  if (id == 0 || !entry) {
    Close();
    return;
  }
  const Optional<ItemInfo> config = BagComponent::Instance()->GetItemConfig(id);
  ShowCard(*entry, config ? config->Quality : 1, entry->Num);
  // Run through WhileOpen, so the appraisal is tied to this window being open.
  OnTap(ShowActionButton("ToJianDingBtn"),
        [this, id] { WhileOpen(Appraise(OnJianDingTrans, id)); });
}

// With no button.
void Window_ItemInfo::ShowCard(const ItemInfo& item, int quality, int64_t owned) {
  ShowQualityFrame(InfoTrans.Find<Image>("Item/Quality"), quality);
  ShowItemIcon(InfoTrans.Find<Image>("Item/Icon"), item.ItemId);
  const Ref<Text> name = InfoTrans.Find<Text>("NameInfo/Info/Text");
  name->SetText(item.Name);
  name->color = BagComponent::GetQualityColor(quality);
  ownedText->SetText(ToText(owned));
  InfoTrans.Find<Text>("Description/Text")->SetText(item.Description);

  InfoTrans.Show();
  OnJianDingTrans.Hide();
  ToSellBtn->GetNode().Hide();
  ActionTrans.Hide();
  // The buttons are hidden one by one as well as their parent. Otherwise the button of the last
  // item would come back as soon as ShowActionButton shows the parent.
  for (const Node button : ActionTrans.Children()) {
    button.Hide();
  }
}

Ref<Button> Window_ItemInfo::ShowActionButton(std::string_view name) {
  ActionTrans.Show();
  ActionTrans.Find(name).Show();
  return ActionTrans.Find<Button>(name);
}

void Window_ItemInfo::OfferAction(const ItemInfo& config) {
  const auto id = Saturate<int32_t>(config.ItemId);
  const auto offer = [this, id](const Ref<Button>& button, const Action& action) {
    // The count is read at the tap, not when the card is drawn, so an item used up in between
    // starts nothing. Id and action are captured by value because the handler outlives this call.
    OnSilentTap(button, [id, action] {
      if (OwnedCount(id) > 0) {
        action();
      }
    });
  };
  switch (config.Type) {
    case ItemKind::RawStone:
      offer(ShowActionButton("ToJianDingBtn"), Own(&Window_ItemInfo::GoTo, WinEnum::Win_JianDing));
      break;
    case ItemKind::Points:
    case ItemKind::Gem:
      offer(ShowActionButton("ToDuiHuanBtn"), Own(&Window_ItemInfo::GoToExchange, id));
      break;
    case ItemKind::Saleable:
      ToSellBtn->GetNode().Show();
      ToSellBtn->GetNode().Find<Text>("SellInfo/Gold")->SetText(General(config.Gold));
      // Comes after the price is set, as the layout depends on the width of the new text.
      RebuildLayout(ToSellBtn->GetNode().Find("SellInfo"));
      offer(ToSellBtn, Own(&PickQuantityToSell, id));
      break;
    case ItemKind::Material:
      offer(ShowActionButton("ToZhiZuoBtn"), {});
      break;
    case ItemKind::Tool:
      offer(ShowActionButton("ToShiYongBtn"), {});
      break;
    case ItemKind::CaveConsumable:
      offer(ShowActionButton("ToShiYongBtn"), &PointToTheCave);
      break;
    case ItemKind::TreasureMap:
      offer(ShowActionButton("ToWaBaoBtn"), Own(&Window_ItemInfo::AskToDigForTreasure, id));
      break;
    case ItemKind::ActivityCard:
      // Shares its button with Points and Gem, but leads to the card window instead of the
      // exchange.
      offer(ShowActionButton("ToDuiHuanBtn"),
            Own(&Window_ItemInfo::GoTo, WinEnum::Win_ActivityCard));
      break;
    // Other types get the card without a button.
    default:
      break;
  }
}

void Window_ItemInfo::GoTo(WinEnum window) {
  Close();
  PlayClick();
  OpenWindow(window);
}

void Window_ItemInfo::GoToExchange(int64_t itemId) {
  // The exchange window is opened first, because the message below is addressed to it.
  GoTo(WinEnum::Win_Exchange);
  const int page = itemId == ItemIdType::AdventurePoint ? kGoldPage : kRedDiamondPage;
  // Page and id travel as one text: the adventure point gives page 1, and an item with id 2101
  // would give "2_2101".
  SendToWindow(WinEnum::Win_Exchange, WinMsg::ExchangeChangePage, Format("{0}_{1}", page, itemId));
}

void Window_ItemInfo::AskToDigForTreasure(int32_t itemId) {
  PlayClick();
  // Nothing is sent until the player confirms. The handler holds the id and not the window, so it
  // does not depend on the window still being there.
  FlyingComponent::Instance()->ShowQuestion("是否确认前往藏宝图地图进行藏宝？", [itemId] {
    CloseWindow(WinEnum::Win_ItemInfo);
    Send(Actor_UseItem{.ItemId = itemId, .Num = 1});
  });
}

void Window_ItemInfo::OnBagItemSell(const Actor_BagItemSell& sale) {
  OnJianDingTrans.Hide();
  // A refused sale changes neither the count nor the windows.
  if (TipIfRefused(sale)) {
    return;
  }
  // A sale may pay in both currencies, and each amount that is above 0 gets its own call.
  if (sale.Gold > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, sale.Gold);
  }
  if (sale.RedDiamond > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::RedJewel, sale.RedDiamond);
  }
  // The bag still counts what was sold.
  const Optional<ItemInfo> entry = BagComponent::Instance()->GetItemInfoByItemId(sale.ItemId);
  if (!entry) {
    return;
  }
  if (entry->Num > sale.ItemNum) {
    // With 5 in the bag and 2 sold this shows 3; with all 5 sold the other branch closes the
    // window. The number is widened before it is negated, so the minus is worked out in 64 bits.
    ownedText->SetText(ToText(SaturatingAdd(entry->Num, -int64_t{sale.ItemNum})));
  } else {
    CloseWindow(WinEnum::Win_ItemInfo);
  }
  // Asked for after the subtraction, since a count that already lacked the sold items would be
  // reduced twice.
  BagComponent::GetBagInfos();
  CloseWindow(WinEnum::Win_BuyItem);
}

}  // namespace Tavrel::UI
