/*
 * Seats heroes on the field and puts a weapon in their hands. LoadAllBattery and InBattle both go
 * through Seat, which clones the model under a pooled HeroZo and notes it in heroZos, the table
 * that tells which seats are free. The weapon's picture comes later, through HeroZo::Hold. Awake
 * must have made the seats first, and a reload needs UnseatAll before it, because loading clears
 * nothing.
 */
#include "battle/heroes/battery_component.h"

#include "battle/heroes/character_click.h"
#include "battle/model/map_helper.h"
#include "core/text/format.h"
#include "engine/widgets/image.h"
#include "net/hotfix/gate.h"
#include "proto/game/weapons.h"
#include "shell/resources/kw_resources.h"
#include "ui/behaviours/ui_tool.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr std::string_view kHand = "Back/UpperBody/ArmR/HandR/PrimaryWeapon";
constexpr const char* kPlainWeapon = "10";

bool Fights(const BatteryInfo& battery) {
  return battery.IsInBattle && battery.IsUnLock;
}

// CharacterClick reports a tap even beneath a window, so taps on the interface are ruled out here.
void Inspect(const BatteryInfo& battery) {
  if (!UITool::IsClickUI()) {
    OpenWindow(WinEnum::Win_HeroInfos, WinMsg::ShowHeroInfos, battery);
  }
}

}  // namespace

void BatterySeat::Awake(Node seatObject) {
  ViewObject.SetParent(seatObject);
  SeatTransf = seatObject.Find("Seat");
  RoleTransf = seatObject.Find("Battery");
  DamageTransf = seatObject.Find("Damage");
}

Node HeroZo::Child() const {
  return ViewObject && ViewObject.ChildCount() > 0 ? ViewObject.Child(0) : Node();
}

// Only the picture is taken over; the weapon template itself is not cloned. A model without the
// hand node is left as it is.
void HeroZo::Hold(Node weapon) {
  const Ref<Image> art = weapon ? weapon.TryGet<Image>() : nullptr;
  const Ref<Image> hand = Child() ? Child().TryFind<Image>(kHand) : nullptr;
  if (art && hand) {
    hand->sprite = art->sprite;
  }
}

void BatteryComponent::SendUnLock(int batteryId, bool isUnLock) {
  Send(Actor_BatteryUnLock{.IsUnLock = isUnLock, .BatteryId = batteryId});
}

void BatteryComponent::Awake() {
  BecomeInstance();
  // Looked up before anyone sits down, because Seat takes the weapon's path from it.
  CurrentCannonMultipleInfo = MapHelper::GetCannonMultipleInfoByWeapon(CurrentWeapon);
  batterySeatsObj = KwResources::Load<Node>("Map/BatterySeats").Clone(ViewObject);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    idBatterys.Put(seat, ComponentFactory::CreateWithId<BatterySeat>(
                             seat, Pooled::No, batterySeatsObj.Find(ToText(seat))));
  }
}

// With seven entries of which places 1 and 3 do not fight, places 0, 2 and 4 take their own seats,
// then place 5 gets seat 1 and place 6 gets seat 3. List order matters: the own seats are settled
// before the free ones are given out.
void BatteryComponent::LoadAllBattery(const std::vector<BatteryInfo>& batteries) {
  batterySeatsObj.Show();
  for (int place = 0; place < std::ssize(batteries); ++place) {
    const BatteryInfo& battery = batteries[place];
    const bool hasOwnSeat = place < kSeatCount;
    // getPostion also answers 0 for a full field, so without IsFull a further hero would land on
    // top of the one in seat 0.
    if (!Fights(battery) || (!hasOwnSeat && IsFull())) {
      continue;
    }
    if (const Node model = Seat(battery, hasOwnSeat ? place : getPostion())) {
      // The record is captured by value, as the list may be gone by the time of a tap.
      model.Get<CharacterClick>()->OnMouseClick.Replace([battery] { Inspect(battery); });
    }
  }
}

void BatteryComponent::InBattle(const BatteryInfo& battery) {
  if (Fights(battery) && !IsFull()) {
    Seat(battery, getPostion());
  }
}

Node BatteryComponent::Seat(const BatteryInfo& battery, int seatIndex) {
  // The loader refuses a path that would climb out of the folder.
  const Node prototype = KwResources::Load<Node>("Heros/" + battery.TemplatePath);
  const Ref<BatterySeat> seat = GetBattery(seatIndex);
  if (!prototype || !seat) {
    Console::Error("英雄无法上阵:" + battery.TemplatePath);
    return {};
  }
  const Ref<HeroZo> hero =
      ComponentFactory::CreateWithId<HeroZo>(battery.BatteryId, Pooled::Yes, ViewObject);
  hero->ViewObject.SetWorldPosition(seat->RoleTransf.WorldPosition());
  const Node model = prototype.Clone(hero->ViewObject);
  model.SetLocalPosition({});
  model.Add<CharacterClick>();
  heroZos.Add(hero, seatIndex);

  const std::string weapon =
      CurrentCannonMultipleInfo ? CurrentCannonMultipleInfo->TemplatePath : kPlainWeapon;
  // Comes after the clone, because Hold looks for the hand inside the model.
  KwResources::AsyncLoad<Node>("Templates/CannonMultiple/" + weapon, {hero.Get(), &HeroZo::Hold});
  return model;
}

void BatteryComponent::UnInBattle(const BatteryInfo& battery) {
  // The table is keyed by the hero and not by its id, hence the search.
  const auto seated = std::ranges::find(heroZos, battery.BatteryId,
                                        [](const auto& entry) { return entry.first->Id; });
  if (seated == heroZos.end()) {
    Console::Error("下阵没找到英雄");
    return;
  }
  // A reference of its own, since Remove takes away the entry that `seated` points to.
  const Ref<HeroZo> hero = seated->first;
  heroZos.Remove(hero);
  hero->Dispose();
}

void BatteryComponent::UnseatAll() {
  for (const auto& [hero, seat] : std::exchange(heroZos, {})) {
    hero->Dispose();
  }
}

int BatteryComponent::getPostion() const {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (std::ranges::none_of(heroZos, [seat](const auto& entry) { return entry.second == seat; })) {
      return seat;
    }
  }
  return 0;
}

void BatteryComponent::OnDispose() {
  idBatterys.RemoveAll();
  ResignInstance();
}

}  // namespace ZoHotfix
