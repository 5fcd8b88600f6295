/*
 * Shows the player's profile, balances and real-name state, and lets them flip three switches, log
 * out or go on to other windows. Open fills it all in; after that OnTab redraws the profile,
 * messages about new totals redraw the balances, and a message from the real-name form redraws the
 * badge. The switches are rows of kSwitches, which WireSwitches and ShowSwitches both walk, so a
 * new switch is a new row plus its node with two buttons.
 */
#include "account/windows/window_setting.h"

#include "account/model/boss_preference.h"
#include "account/model/login_helper.h"
#include "account/model/user_component.h"
#include "ui/dialogs/confirmations.h"
#include "ui/screens/navigation.h"
#include "ui/widgets/head_picture.h"

namespace ZoHotfix {
namespace {

// Gives an empty User while there is none, so that the callers need no check of their own.
User Player() {
  const Optional<User>& user = UserComponent::Instance()->User;
  return user ? *user : User();
}

template <SoundType kType>
bool IsHeard() {
  return !SoundComponent::Instance()->IsMuted(kType);
}

template <SoundType kType>
void SetHeard(bool isOn) {
  SoundComponent::Instance()->SetMuted(kType, !isOn);
}

// The preference is stored under the player's id and is what the switch shows; IsShowBoss carries
// the same choice in the user component.
void SetBossesShown(bool isOn) {
  SetWantsVipBosses(Player().UserId, isOn);
  UserComponent::Instance()->IsShowBoss = isOn;
  ShowTips(isOn ? "现在红包场世界BOSS已恢复刷新" : "现在红包场将不再刷新世界BOSS");
}

// A pair of buttons, of which "BtnOn" stands while the feature is on.
struct Switch {
  std::string_view node;
  std::string_view nameInLog;
  bool (*isOn)();
  void (*set)(bool);
};

constexpr Switch kSwitches[] = {
    {"BtnMusic", "音乐", &IsHeard<SoundType::Music>, &SetHeard<SoundType::Music>},
    {"BtnAudio", "音效", &IsHeard<SoundType::Sound>, &SetHeard<SoundType::Sound>},
    {"BtnShake", "震动", [] { return WantsVipBosses(Player().UserId); }, &SetBossesShown},
};

void LogOut() {
  Log::Info("切换账号");
  NavigateTo(ScreenViewEnum::Login);
  // Or the last account's pushes would go on arriving.
  SessionComponent::Instance()->Session->Retire();
}

}  // namespace

void Window_Setting::RegisterActions() {
  // The real-name form sends this after a success, so the badge can turn verified without a look
  // at the user.
  Handle(WinMsg::CloseRealName, [this] { ShowRealName(true); });
}

void Window_Setting::Init() {
  // Taken before ShowRealName can replace the sprite, as it needs this one to go back to the
  // unverified look.
  unverifiedLook = ShiMing->GetNode().Get<Image>()->sprite;
  BtnAccount->OnChange(this, &Window_Setting::OnTab, true);
  BtnSetting->OnChange(this, &Window_Setting::OnTab, false);
  WireSwitches();

  OnSilentTap(BtnClose, &Window_Setting::Close);
  OnSilentTap(ChangeAccount, &LogOut);
  OnSilentTap(ShiMing, &Window_Setting::VerifyRealName);
  OnSilentTap(KeFu, [] {
    Log::Info("客服");
    ShowGeneralServiceContacts();
  });
  OnSilentTap(ShouJi, [] {
    Log::Info("手机");
    ShowTips("暂未开放，敬请期待");
  });
  OnSilentTap(Vip, [] {
    Log::Info("升级Vip");
    OpenWindow(WinEnum::Win_Shop);
  });
  // A purchase in the shop that this window opens changes the balances that it shows.
  for (const Msg total : {Msg::UpdateGold, Msg::UpdateRedDiamond, Msg::UpdatePearl}) {
    Listen(total, [this] { ShowBalances(); });
  }
}

void Window_Setting::WireSwitches() {
  for (const Switch& one : kSwitches) {
    for (const bool turnsOn : {true, false}) {
      // The button on show tells the present state, so a tap on "BtnOff" turns the feature on and
      // one on "BtnOn" turns it off.
      OnSilentTap(SettingPlane.Find(one.node).Find<Button>(turnsOn ? "BtnOff" : "BtnOn"),
                  [this, one, turnsOn] {
                    Log::Info(Format("{0}{1}", turnsOn ? "打开" : "关闭", one.nameInLog));
                    one.set(turnsOn);
                    ShowSwitches();
                  });
    }
  }
}

void Window_Setting::Open() {
  AWindow::Open();
  BtnAccount->SetOn(true);
  // Comes after SetOn, because a change event would have OnTab put the balances in full.
  ShowProfile(Balances::Short);
  ShowSwitches();
  SystemText->SetText(
      Format("Channel:{0}  版本号:{1}", LoginHelper::GetChannelId(), LoginHelper::State().Version));
}

void Window_Setting::OnTab(bool isAccount, bool isOn) {
  // A change of tab can reach both toggles; the one that goes on does the work for both.
  if (!isOn) {
    return;
  }
  for (const Node part : {Node(AccountPlane), Vip->GetNode(), ShouJi->GetNode()}) {
    part.SetActive(isAccount);
  }
  for (const Node part : {Node(SettingPlane), KeFu->GetNode(), ShiMing->GetNode()}) {
    part.SetActive(!isAccount);
  }
  ShowProfile(Balances::InFull);
}

void Window_Setting::ShowProfile(Balances form) {
  const User user = Player();
  AccountPlane.Find<Text>("UserName/Text")->SetText(user.NickName);
  AccountPlane.Find<Text>("UserID/ID")->SetText(ToText(user.UserId));
  // Kept for later totals, which ShowBalances has to write in the same form.
  balances = form;
  ShowBalances();
  ShowHead(UserImage1, user.Icon);
  ShowHead(UserImage2, user.Icon);
  ShowRealName(user.IsRealName);
}

// The user component has taken each new total before this hears of it.
void Window_Setting::ShowBalances() {
  const User user = Player();
  const auto balance = [this](int64_t amount) {
    return balances == Balances::Short ? WanOrYi(amount) : ToText(amount);
  };
  AccountPlane.Find<Text>("RedDiamond/Text")->SetText(balance(user.RedDiamond));
  AccountPlane.Find<Text>("Gold/Text")->SetText(balance(user.Gold));
  // Pearls are written in full in both forms.
  AccountPlane.Find<Text>("Pearl/Text")->SetText(ToText(user.Pearl));
}

void Window_Setting::ShowSwitches() {
  for (const Switch& one : kSwitches) {
    SettingPlane.Find(one.node).Find("BtnOn").SetActive(one.isOn());
    SettingPlane.Find(one.node).Find("BtnOff").SetActive(!one.isOn());
  }
}

void Window_Setting::ShowRealName(bool isVerified) {
  ShiMing->GetNode().Get<Image>()->sprite =
      isVerified ? PictureOf("UI/common/btn_huangse") : unverifiedLook;
  ShiMing->GetNode().Find<Text>("Text")->SetText(isVerified ? "已实名" : "实名认证");
}

void Window_Setting::VerifyRealName() {
  Log::Info("实名认证");
  if (Player().IsRealName) {
    ShowTips("您已完成实名认证！");
  } else {
    OpenWindow(WinEnum::Win_RealName);
  }
}

}  // namespace ZoHotfix
