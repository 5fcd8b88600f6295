/*
 * Lists the pickaxes and lets the player equip one. A choice is only sent off; the list changes
 * when the equip message comes in and it is drawn again from the battle model, at the same scroll
 * position.
 */
#include "lobby/windows/window_weapon.h"

#include "battle/model/map_helper.h"
#include "lobby/windows/cave_rules.h"
#include "proto/game/weapons.h"

namespace ZoHotfix {
namespace {

void Choose(const CannonMultipleInfo& pickaxe) {
  // The pickaxe already in use passes neither test, so tapping it does nothing.
  if (!pickaxe.IsUnLock) {
    ShowTips("尚未获得该矿镐，可在矿区中获得哦！");
  } else if (!pickaxe.IsEquip) {
    Send(Actor_CannonMultipleEquip{.CannonMultipleId = pickaxe.CannonMultipleId});
  }
}

}  // namespace

void Window_Weapon::Init() {
  OnTap(btnClose, &Window_Weapon::Close);
  // The battle model has marked the pickaxe before any window hears of it.
  Listen(Msg::EquipCannonMultiple, [this] { ShowPickaxes(Scroll::Stay); });
}

void Window_Weapon::Open() {
  AWindow::Open();
  ShowPickaxes(Scroll::ToStart);
}

void Window_Weapon::ShowPickaxes(Scroll scroll) {
  ShowGrid(scrollList, "Item{0}", MapHelper::CannonMultipleInfos(), this, &Window_Weapon::FillSlot,
           scroll);
}

void Window_Weapon::FillSlot(Node slot, const CannonMultipleInfo& pickaxe) {
  slot.Find<Text>("Name")->SetText(pickaxe.Name);
  ShowPicture(slot.Find<Image>("Img"), PickaxePicture(pickaxe.Level));
  slot.Find<Text>("Level")->SetText(Format("威力：{0}", pickaxe.Level));
  // Both marks are set on or off at each filling, so a slot filled again does not keep the marks
  // of its former state.
  slot.Find("NowEquip").SetActive(pickaxe.IsEquip);
  slot.Find("Lock").SetActive(!pickaxe.IsUnLock);
  OnTap(slot.Get<Button>(), &Choose, pickaxe);
}

}  // namespace ZoHotfix
