/*
 * Turns a tap on a skill button into a request to spend a card, and starts the skill only when the
 * server's answer comes back. That answer drives the field components, puts a cooldown on the
 * button and asks for the bag again, whose arrival redraws the counts. Slots are keyed by item id,
 * so the answer finds its button through the ItemId it carries. A freeze also goes out to the
 * partners and can come in from one of them, and both ways meet in Freeze.
 */
#include "battle/windows/skills_bar.h"

#include "account/model/bag_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/field_ids.h"
#include "battle/field/plane_component.h"
#include "battle/field/touch_fire_component.h"
#include "core/kw_debug.h"
#include "proto/common/items.h"
#include "proto/game/battle.h"

namespace ZoHotfix {
namespace {

constexpr int kCoolDownSeconds = 20;
constexpr double kSecondsToIceOver = 1.5;

struct Skill {
  int itemId;
  std::string_view button;
  // Has the card shop offer this card.
  WinMsg offer;
};

constexpr Skill kSkills[] = {
    {SkillIds::kRage, "MidRight/KuangBaoBtn", WinMsg::FrenzyCard},
    {SkillIds::kFreeze, "MidRight/BingDongBtn", WinMsg::FreezeCard},
    {SkillIds::kSalvo, "MidRight/QiSheBtn", WinMsg::QiSheCard},
    {ItemIdType::LockCard, "MidRight/SuoDingBtn", WinMsg::LockCard},
};

void Use(const Skill& skill) {
  if (BagComponent::Instance()->GetItemNumByItemId(skill.itemId) >= 1) {
    Send(Actor_UseItem{.ItemId = skill.itemId, .Num = 1});
  } else {
    ShowTips("道具不足，请兑换后使用");
    OpenWindow(WinEnum::Win_BuyItem, skill.offer, skill.itemId);
  }
}

// Takes -1 as the sign to hide the shade. With 10 seconds left it is half filled and reads 10;
// with 0 it is still up and reads 0.
void ShowCoolDown(Node shade, int64_t seconds) {
  shade.SetActive(seconds >= 0);
  shade.Get<Image>()->fillAmount = ShareOf(seconds, kCoolDownSeconds);
  shade.Find<Text>("Time")->SetText(ToText(std::max<int64_t>(seconds, 0)));
}

}  // namespace

void SkillsBar::Init() {
  for (const Skill& skill : kSkills) {
    slots[skill.itemId].button = Find(skill.button);
    OnSilentTap(Find<Button>(skill.button), &Use, skill);
  }
  // The tap only publishes the opposite of the mark. The mark itself changes in
  // OnAutoAttackChange, so it also follows the rage skill and the window, which publish the same
  // message.
  OnSilentTap(AutoAttackBtn,
              [this] { Publish(Msg::AutoAttackChange, !autoFireMark.IsActiveSelf()); });
  Listen(Msg::AutoAttackChange, &SkillsBar::OnAutoAttackChange);
  // The bag listened first, so it is up to date by now.
  Listen(Msg::AllBagInfo, [this] {
    KwDebug::Log("收到背包消息");
    ShowCounts();
  });
  Listen(&SkillsBar::OnUseItem);
  Listen(&SkillsBar::OnPartnerSkill);
}

void SkillsBar::Reset() {
  ShowCounts();
  BingDongImage.Hide();
  BingDongAnimation->GetNode().Hide();
}

void SkillsBar::ShowCounts() {
  for (const auto& [itemId, slot] : slots) {
    slot.button.Find<Text>("Num")->SetText(
        ToText(BagComponent::Instance()->GetItemNumByItemId(itemId)));
  }
}

void SkillsBar::OnUseItem(const Actor_UseItem& answer) {
  // Elsewhere the answer is the bag's, the cave's or the heroes', or too late for its battle.
  if (!IsInBattle() || TouchFireComponent::Instance()->IsResting) {
    return;
  }
  // Shown before the error is checked, so a successful answer can bring a message too.
  if (!answer.Message.empty()) {
    ShowTips(answer.Message);
  }
  if (answer.Error != 0) {
    return;
  }
  // An item without a slot here starts nothing, but the bag is still asked for again below.
  if (const auto slot = slots.find(answer.ItemId); slot != slots.end()) {
    StartSkill(answer.ItemId, Saturate<int>(answer.Value));
    StartCoolDown(slot->second);
  }
  BagComponent::GetBagInfos();
}

// The lock does nothing on this side.
void SkillsBar::StartSkill(int itemId, int seconds) {
  if (itemId == SkillIds::kRage) {
    TouchFireComponent::Instance()->StartKuangBao(seconds);
    // Goes through the message rather than straight to the field, so that the switch's mark lights
    // up as well.
    Publish(Msg::AutoAttackChange, true);
  } else if (itemId == SkillIds::kSalvo) {
    TouchFireComponent::Instance()->StartQiShe(seconds);
  } else if (itemId == SkillIds::kFreeze) {
    Freeze(seconds);
    // Only the player's own freeze is sent on. OnPartnerSkill calls Freeze directly, or two
    // players would keep echoing one freeze to each other.
    Send(Actor_AyncSkill{.SkillId = itemId, .SkillState = SkillStates::kStarted, .Dealy = seconds});
  }
}

void SkillsBar::StartCoolDown(Slot& slot) {
  // One second more, during which it shows 0.
  slot.coolDown.Start(kCoolDownSeconds + 1,
                      {this, [shade = slot.button.Find("CoolDownTime")](int64_t left) {
                         // At 21 left the shade reads 20, at 1 it reads 0, and at 0 it gets -1 and
                         // hides.
                         ShowCoolDown(shade, left - 1);
                       }});
}

void SkillsBar::OnPartnerSkill(const Actor_AyncSkill& push) {
  if (IsInBattle() && push.SkillId == SkillIds::kFreeze &&
      push.SkillState == SkillStates::kStarted) {
    Freeze(push.Dealy);
  }
}

void SkillsBar::Freeze(int seconds) {
  PlaneComponent::Instance()->StartBingDong(seconds);
  WhileOpen(OnBingDongAnimation(seconds));
}

Routine SkillsBar::OnBingDongAnimation(int seconds) {
  BingDongAnimation->GetNode().Show();
  BingDongAnimation->Play("1", Loop::Once);
  co_await Seconds(kSecondsToIceOver);
  BingDongAnimation->GetNode().Hide();
  BingDongImage.Show();
  // The two waits add up to the whole freeze: of 5 seconds, 1.5 go to the animation and 3.5 to the
  // still image.
  co_await Seconds(seconds - kSecondsToIceOver);
  BingDongImage.Hide();
}

void SkillsBar::OnAutoAttackChange(bool isOn) {
  autoFireMark.SetActive(isOn);
  // Switching off leaves CanFire as it was.
  if (isOn) {
    TouchFireComponent::Instance()->CanFire = true;
  }
}

}  // namespace ZoHotfix
