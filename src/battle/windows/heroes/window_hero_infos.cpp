/*
 * Fills the window with one hero, who arrives as the data of the ShowHeroInfos action. ShowHero
 * redraws everything that depends on the hero and binds the state buttons to that hero's number. A
 * tap on one of them passes through GiveOrder to HeroMenu.
 */
#include "battle/windows/heroes/window_hero_infos.h"

#include "engine/widgets/slider.h"
#include "proto/common/records.h"

namespace ZoHotfix {
namespace {

// Ties a node's path to the member that feeds it, so that one loop can fill all the attributes.
struct Attribute {
  std::string_view path;
  int32_t BatteryInfo::* percent;
};

constexpr Attribute kAttributes[] = {
    {"StatusBg/Crit", &BatteryInfo::CritLevel},
    {"StatusBg/CritDamage", &BatteryInfo::CritDamageLevel},
    {"StatusBg/Damage", &BatteryInfo::DamageAddLevel},
};

}  // namespace

void Window_HeroInfos::RegisterActions() {
  Handle(WinMsg::ShowHeroInfos, [this](const Value& data) {
    // Data of another type is ignored, and the window keeps what it showed before.
    if (const auto* hero = data.TryAs<BatteryInfo>()) {
      ShowHero(*hero);
    }
  });
}

void Window_HeroInfos::Init() {
  OnTap(CloseBtn, &Window_HeroInfos::Close);
  for (const Attribute& attribute : kAttributes) {
    OnTap(Find(attribute.path).Find<Button>("LevelBtn"), &ShowTips, "暂未开放，敬请期待!");
  }
}

void Window_HeroInfos::ShowHero(const BatteryInfo& hero) {
  for (const auto& [path, order] : HeroMenu::kStateButtons) {
    Find(path).SetActive(HeroMenu::Allows(hero, order));
    OnTap(Find<Button>(path), &Window_HeroInfos::GiveOrder, hero.BatteryId, order);
  }
  Find<Text>("UnLockBtn/Text")->SetText(ToText(hero.UnLockRedDiamond));
  HeroMenu::ShowPortrait(HeroImage, hero);
  HeroName->SetText(hero.NickName);
  for (const auto& [path, percent] : kAttributes) {
    Find(path).Find<Slider>("Scrollbar")->SetValue(ShareOf(hero.*percent, 100));
    Find(path).Find<Text>("Value")->SetText(Format("{0}%", hero.*percent));
  }
}

void Window_HeroInfos::GiveOrder(int batteryId, HeroMenu::Order order) {
  // When Give returns false the window stays open, with the same hero in it.
  if (HeroMenu::Give(batteryId, order)) {
    Close();
  }
}

}  // namespace ZoHotfix
