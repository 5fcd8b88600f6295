/*
 * Shows the player's VIP level with the progress to the next, and pages through the privileges of
 * the levels. Everything is read from ChargeComponent's VipDataList, whose size serves as the
 * upper bound for levels, so the code counts on levels that run from 0 without gaps. Open draws
 * both halves once; after that Page redraws only the privileges, starting from CurrentShowLevel.
 */
#include "account/windows/window_vip.h"

#include <sstream>

#include "account/model/charge_component.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr std::string_view kNewMark = "[new]";
constexpr Color kNewPrivilege = Color::Rgb(0xEF8956);
constexpr Color kOldPrivilege = Color::Rgb(0x714A28);

const std::vector<VipData>& Levels() {
  return ChargeComponent::Instance()->VipDataList;
}

// Splits at semicolons and drops empty parts: "a;;b;" gives "a" and "b".
std::vector<std::string> Privileges(const std::string& description) {
  std::vector<std::string> privileges;
  std::istringstream parts(description);
  for (std::string part; std::getline(parts, part, ';');) {
    if (!part.empty()) {
      privileges.push_back(part);
    }
  }
  return privileges;
}

void ShowBadge(Node badge, int level) {
  badge.Find<Text>("Text")->SetText(ToText(level));
  // Level 0 borrows the picture of level 1, and the lower opacity below tells the two apart.
  ShowPicture(badge.Find<Image>("Icon"), PictureOf(Format("Prefabs/VIP/V{0}", std::max(level, 1))));
  badge.Find("Icon").SetOpacity(level > 0 ? 1 : 0.4f);
}

}  // namespace

void Window_Vip::Init() {
  OnSilentTap(CloseBtn, &Window_Vip::Close);
  OnSilentTap(UnLockBtn, [] { OpenWindow(WinEnum::Win_Shop); });
  OnSilentTap(LeftBtn, &Window_Vip::Page, -1);
  OnSilentTap(RightBtn, &Window_Vip::Page, 1);
}

void Window_Vip::Open() {
  AWindow::Open();
  // ShowProgress and ShowPrivileges call back() on the list, which is undefined when it is empty.
  if (!Levels().empty()) {
    const int current = ChargeComponent::Instance()->GetRoleVipLevel();
    ShowProgress(current);
    // A player at level 0 starts on the page of level 1, the lowest that Page allows.
    ShowPrivileges(std::max(current, 1));
  }
}

void Window_Vip::ShowProgress(int current) {
  // With levels 0 to 5, a current level of 3 aims at 4, while 5 gets 5 again, which the test below
  // takes as the maximum.
  const int next = current < std::ssize(Levels()) - 1 ? current + 1 : Levels().back().Level;
  ShowBadge(CurrentVipImg, current);
  ShowBadge(NextVipImg, next);

  const Optional<VipData> goal = FindFirst(Levels(), &VipData::Level, next);
  if (next == current || !goal) {
    TipsText->SetText("您已达到最大VIP等级");
    VipExpText->SetText("");
    VipExpBar->SetValue(1);
    return;
  }
  const int64_t total = ChargeComponent::Instance()->GetRoleTotalCharge();
  // With a price of 100 and 30 charged so far, the tip asks for 70 more and the bar reads 30/100.
  TipsText->SetText(Format("再充值<color=#F5E665>{0}</color>可升级", goal->Price - total));
  VipExpText->SetText(Format("{0}/{1}", total, goal->Price));
  VipExpBar->SetValue(ShareOf(total, goal->Price));
}

void Window_Vip::ShowPrivileges(int level) {
  const Optional<VipData> data = FindFirst(Levels(), &VipData::Level, level);
  ShowSlots(NumberedChildren(VipDesTrans), Privileges(data ? data->Description : ""), this,
            &Window_Vip::FillLine);
  LevelText->SetText(Format("<color=#FFE185>VIP{0}</color>等级特权", level));
  LeftBtn->GetNode().SetActive(level > 1);
  RightBtn->GetNode().SetActive(level < Levels().back().Level);
  // Page counts from this value, so it has to follow each level shown.
  CurrentShowLevel = level;
}

void Window_Vip::FillLine(Node line, std::string privilege) {
  bool isNew = false;
  // Removes every mark, not just the first. The search resumes at the same position because the
  // erased text's successor has moved there.
  for (size_t at = privilege.find(kNewMark); at != std::string::npos;
       at = privilege.find(kNewMark, at)) {
    privilege.erase(at, kNewMark.size());
    isNew = true;
  }
  const Ref<Text> text = line.Find<Text>("Text");
  text->SetText(privilege);
  text->color = isNew ? kNewPrivilege : kOldPrivilege;
  line.Find("Point").SetActive(!isNew);
  line.Find("New").SetActive(isNew);
}

void Window_Vip::Page(int step) {
  // Widened before adding, so the sum cannot overflow. An empty list fails the test below, which
  // keeps ShowPrivileges from reading its last element.
  const int64_t level = int64_t{CurrentShowLevel} + step;
  if (level >= 1 && level < std::ssize(Levels())) {
    ShowPrivileges(static_cast<int>(level));
  }
}

}  // namespace ZoHotfix
