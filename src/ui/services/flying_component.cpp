/*
 * Turns requests into messages for the tips window and the dialog, and into icons that fly to a
 * counter. Tips and icons are leases from four pools that Awake creates, so it has to run before
 * anything is shown from them. Questions go through Ask, which makes yes close the dialog. Flights
 * run as routines that launch one icon at a time, and an icon gives itself back on landing.
 */
#include "ui/services/flying_component.h"

#include "engine/motion/tween.h"
#include "engine/random.h"
#include "engine/widgets/text.h"
#include "proto/common/records.h"
#include "shell/ienumerator_tool.h"
#include "shell/resources/kw_resources.h"
#include "ui/services/item_ids.h"
#include "ui/services/pictures.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr PoolSize kPoolSize{.preload = 20, .capacity = 30};
constexpr double kFlightSeconds = 0.5;
constexpr double kSecondsBetweenIcons = 0.05;
// The eleventh icon starts after ten gaps of 0.05 seconds, at about 0.5, and lands at about 1.
constexpr size_t kMostItemIcons = 11;
// In thousandths of a world unit, to either side.
constexpr int kScatter = 300;

// The target's position is read once, at launch, so an icon does not follow a counter that moves
// during the flight.
void Fly(Lease icon, Node target) {
  Tween::MoveInWorld(icon.GetNode(), target.WorldPosition(), kFlightSeconds).OnComplete([icon] {
    icon.GiveBack();
  });
}

void Ask(WinMsg kind, Tavrel::UI::CustomQuestionMsg question) {
  // The dialog closes before the caller's action runs, so an action that opens another question
  // does not have it closed again. The no action is passed on as it is, since the dialog closes
  // itself on no.
  question.YesAction = [yesAction = std::move(question.YesAction)] {
    CloseWindow(WinEnum::Win_Popout);
    yesAction();
  };
  OpenWindow(WinEnum::Win_Popout, kind, std::move(question));
}

}  // namespace

void FlyingComponent::Awake() {
  BecomeInstance();
  const auto poolOf = [this](std::string_view path) {
    return NodePool::Create(KwResources::Load<Node>(path), kPoolSize, ViewObject);
  };
  center2TopPool = poolOf("Windows/Quelm/Flying/FlyingTextItem");
  CoinPool = poolOf("Prefabs/gold");
  // Both currencies start from the same prefab. FlyCurrency puts the red diamond's picture on it
  // at each launch.
  RedDiamondPool = poolOf("Prefabs/gold");
  ItemPool = poolOf("Prefabs/item");
}

Lease FlyingComponent::TakeTip(std::string_view info) {
  const Lease tip = center2TopPool->Spawn();
  const Ref<Text> text = tip.GetNode().Find<Text>("Text");
  // A pooled tip may still carry the text and colour of its last use, so both are set each time.
  text->SetText(info);
  text->color = kWhite;
  return tip;
}

void FlyingComponent::ShowTips(std::string_view info) {
  OpenWindow(WinEnum::Win_Flying, WinMsg::Tips, TakeTip(info));
}

void FlyingComponent::ShowDownTips(std::string_view info) {
  OpenWindow(WinEnum::Win_Flying, WinMsg::DownTips, TakeTip(info));
}

void FlyingComponent::ShowCenter2Top(std::string_view info) {
  SendToWindow(WinEnum::Win_Flying, WinMsg::FlyingText4Center2Top, TakeTip(info));
}

void FlyingComponent::ShowQuestion(std::string info, Action yesAction, Action noAction) {
  Ask(WinMsg::CustomQuestionMsg, {std::move(info), std::move(yesAction), std::move(noAction)});
}

void FlyingComponent::ShowChoice(std::string info, std::string yesLabel, Action yesAction,
                                 std::string noLabel, Action noAction) {
  Ask(WinMsg::CustomQuestionMsg, {std::move(info), std::move(yesAction), std::move(noAction),
                                  std::move(yesLabel), std::move(noLabel)});
}

void FlyingComponent::ShowNotice(std::string info, Action then) {
  OpenWindow(WinEnum::Win_Popout, WinMsg::CustomMessage,
             Tavrel::UI::CustomQuestionMsg{std::move(info), std::move(then)});
}

void FlyingComponent::ShowDelayQuestion(std::string info, Action yesAction, Action noAction) {
  Ask(WinMsg::CustomDelayQuestionMsg, {std::move(info), std::move(yesAction), std::move(noAction)});
}

void FlyingComponent::ShowCoins(Vec2 startPos, int count) {
  IEnumeratorTool::StartRoutine(FlyCurrency(ItemIdType::Gold, startPos, count));
}

void FlyingComponent::ShowRedDiamonds(Vec2 startPos, int count) {
  IEnumeratorTool::StartRoutine(FlyCurrency(ItemIdType::RedJewel, startPos, count));
}

void FlyingComponent::ShowItemDrops(Vec2 startPos, const std::vector<ItemInfo>& items) {
  // Only the ids are copied. The routine runs on after this call returns, when `items` may be
  // gone.
  std::vector<int64_t> itemIds;
  for (size_t i = 0; i < std::min(items.size(), kMostItemIcons); ++i) {
    itemIds.push_back(items[i].ItemId);
  }
  IEnumeratorTool::StartRoutine(FlyItems(startPos, std::move(itemIds)));
}

Routine FlyingComponent::FlyCurrency(int itemId, Vec2 startPos, int count) {
  const bool isGold = itemId == ItemIdType::Gold;
  // A reference to the member, not a copy, so that the loop notices between two icons when the
  // target is cleared.
  const Node& target = isGold ? CoinTrans : RedDiamondTrans;
  for (int i = 0; i < count && target; ++i) {
    const Vec2 scatter{static_cast<float>(Random::Range(-kScatter, kScatter)) / 1000, 0};
    const Lease icon = (isGold ? CoinPool : RedDiamondPool)->Spawn(startPos + scatter);
    if (!isGold) {
      ShowItemIcon(icon.GetNode().Get<Image>(), itemId);
    }
    Fly(icon, target);
    co_await Seconds(kSecondsBetweenIcons);
  }
}

// One icon per entry, whatever the item's count, and all from the same point without scatter.
Routine FlyingComponent::FlyItems(Vec2 startPos, std::vector<int64_t> itemIds) {
  for (size_t i = 0; i < itemIds.size() && BagTrans; ++i) {
    const Lease icon = CreateItem(startPos);
    ShowItemIcon(icon.GetNode().Find<Image>("icon"), itemIds[i]);
    Fly(icon, BagTrans);
    co_await Seconds(kSecondsBetweenIcons);
  }
}

}  // namespace ZoHotfix
