#include "shop/windows/alipay_panel.h"

#include "proto/game/charge.h"
#include "shop/model/exchange_component.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {

void AlipayPanel::Init() {
  OnSilentTap(Find<Button>("OFF/OFFButton"), [this] { Transform().Hide(); });
  OnSilentTap(Find<Button>("ON/ONButton"), &AlipayPanel::AskToBind);
  ListenForSuccess(&AlipayPanel::OnBound);
}

void AlipayPanel::ClearForm() {
  nameInput->SetText("");
  accountInput->SetText("");
}

void AlipayPanel::AskToBind() {
  const std::string name = nameInput->GetText();
  const std::string account = accountInput->GetText();
  if (name.empty() || account.empty()) {
    ShowTips("请正确填写信息");
    return;
  }
  FlyingComponent::Instance()->ShowQuestion(
      Format("是否确认绑定该<color=#550000>支付宝账户</color>\n"
             "支付宝姓名：<color=#550000>{0}</color>\n"
             "支付宝账号(或手机号)：<color=yellow>{1}</color>\n"
             "<color=#550000>注意！该填写无法检验，确认后将无法修改\n请谨慎选择</color>",
             name, account),
      [name, account] { ExchangeComponent::Instance()->BindAlipay(name, account); });
}

void AlipayPanel::OnBound(const Actor_AlipayDataSet& answer) {
  ShowTips(answer.Message);
  Transform().Hide();
}

}  // namespace ZoHotfix
