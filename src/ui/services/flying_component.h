// Tips, yes-or-no questions, and the icons that fly from where something was won to its counter.
#pragma once

#include <string>
#include <vector>

#include "core/components/component.h"
#include "engine/pool/node_pool.h"
#include "engine/routine/routine.h"
#include "proto/fwd.h"
#include "ui/window/ids.h"

namespace Tavrel::UI {

struct CustomQuestionMsg {
  std::string Info;
  Action YesAction;
  Action NoAction;
  // The buttons' words, where they are not 确定 and 取消.
  std::string YesLabel = "确定";
  std::string NoLabel = "取消";
};

}  // namespace Tavrel::UI

namespace ZoHotfix {

class FlyingComponent : public Component, public HasInstance<FlyingComponent> {
 public:
  void Awake();

  // Rises from the middle of the screen.
  void ShowTips(std::string_view info);
  // Stands still, further down.
  void ShowDownTips(std::string_view info);
  // Climbs from further down, if the tips window is open.
  void ShowCenter2Top(std::string_view info);

  // Either answer closes the dialog.
  void ShowQuestion(std::string info, Action yesAction, Action noAction = {});
  // The same with buttons of the caller's words, for two ways on.
  void ShowChoice(std::string info, std::string yesLabel, Action yesAction, std::string noLabel,
                  Action noAction);
  // A notice with one button, after which `then` runs.
  void ShowNotice(std::string info, Action then);
  // Answers itself with yes after a count-down.
  void ShowDelayQuestion(std::string info, Action yesAction, Action noAction = {});

  // From a world position. Nothing flies to a target that is not set.
  void ShowCoins(Vec2 startPos, int count);
  void ShowRedDiamonds(Vec2 startPos, int count);
  void ShowItemDrops(Vec2 startPos, const std::vector<ItemInfo>& items);

  // An item icon, with the image "icon", for a flight that the caller animates.
  Lease CreateItem(Vec2 startPos) { return ItemPool->Spawn(startPos); }
  void RemoveItem(Lease item) { item.GiveBack(); }

  Node CoinTrans;
  Node RedDiamondTrans;
  Node BagTrans;

 private:
  void OnDispose() override { ResignInstance(); }

  Lease TakeTip(std::string_view info);
  Routine FlyCurrency(int itemId, Vec2 startPos, int count);
  Routine FlyItems(Vec2 startPos, std::vector<int64_t> itemIds);

  Ref<NodePool> center2TopPool;
  Ref<NodePool> CoinPool;
  Ref<NodePool> RedDiamondPool;
  Ref<NodePool> ItemPool;
};

}  // namespace ZoHotfix
