/*
 * Answers the questions that several cave windows share: whether a blow can be paid for, and which
 * picture, model and size belong to an id. It keeps no state of its own, and reads the bag and the
 * equipped pickaxe at the time of the call.
 */
#include "lobby/windows/cave_rules.h"

#include "account/model/bag_component.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "core/text/format.h"
#include "engine/motion/animator.h"
#include "lobby/windows/cave_travel.h"
#include "shell/resources/kw_resources.h"
#include "ui/services/pictures.h"
#include "ui/services/tips.h"

namespace ZoHotfix {
namespace {

constexpr int kActivityCardType = 66;
constexpr std::string_view kCommonMonster = "Prefabs/Monster/3001";

struct MonsterSize {
  int64_t id;
  float scale;
};

constexpr float kUsualMonsterScale = 0.2f;
constexpr MonsterSize kMonsterSizes[] = {
    {8001, 0.15f}, {8007, 0.1f}, {9006, 0.1f}, {3002, 0.3f}, {4001, 0.3f},
    {4003, 0.3f},  {5001, 0.3f}, {6001, 0.3f}, {7001, 0.3f}, {8002, 0.3f},
    {8004, 0.3f},  {8006, 0.3f}, {9004, 0.3f},
};

}  // namespace

bool CheckEnergyForBlow() {
  // Gold equal to the level is enough: level 50 passes with 50 and fails with 49. With no pickaxe
  // to compare against, the check passes.
  const Optional<CannonMultipleInfo> pickaxe = MapHelper::GetEquipedCannonMultipleInfo();
  if (pickaxe && BagComponent::Instance()->GetItemNumByItemId(ItemIdType::Gold) < pickaxe->Level) {
    ShowTips("能量不足！");
    CaveTravel::SetAutoPick(false);
    return false;
  }
  return true;
}

void UpdateRedPacktetProgress() {
  Publish(Msg::RedPocketProgressClient, 0);
}

bool IsActivityCard(int64_t itemId) {
  const Optional<ItemInfo> config = BagComponent::Instance()->GetItemConfig(itemId);
  return config && config->Type == kActivityCardType;
}

Ref<Sprite> PickaxePicture(int64_t level) {
  return PictureOf(Format("Prefabs/Weapon/{0}", level));
}

void ShowMonsterModel(Node figure, int64_t monsterId) {
  const Node model = KwResources::Load<Node>(Format("Prefabs/Monster/{0}", monsterId));
  // The opacity is set again below because an escaping monster leaves the same figure faded to 0.
  figure.Get<Animator>()->SetModel(model ? model : KwResources::Load<Node>(kCommonMonster));
  figure.SetOpacity(1);
}

float MonsterScale(int64_t monsterId) {
  // Ids outside the table get the usual scale: 8001 gives 0.15, while 3001 is not listed and gives
  // 0.2.
  const MonsterSize* size = std::ranges::find(kMonsterSizes, monsterId, &MonsterSize::id);
  return size == std::end(kMonsterSizes) ? kUsualMonsterScale : size->scale;
}

}  // namespace ZoHotfix
