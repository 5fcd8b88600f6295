// The settings that never leave this device and that no server replaces. A new one is a line here,
// a line in content/settings/LocalSettings.json and a row in docs/settings.md.
#pragma once

#include <string>
#include <string_view>

#include "core/text/document.h"

namespace KwFramework {

// Who a package is to WeChat and Alipay.
struct PackageIdentifiers {
  std::string Name;
  std::string WechatAppId;
  std::string AliPayAppId;
  std::string AliPayPkey;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Name"}, self.Name);
    visit(Field{"WechatAppId"}, self.WechatAppId);
    visit(Field{"AliPayAppId"}, self.AliPayAppId);
    visit(Field{"AliPayPkey", Secrecy::Secret}, self.AliPayPkey);
  }
};

class LocalSettings {
  // First, because the settings below are initialised from it.
  Document file;

 public:
  // A setting that the file lacks is empty, 0 or false.
  static const LocalSettings& Get();
  // Throws FormatError, and changes nothing, when the text is no JSON object of settings.
  static void Load(std::string_view json);

  explicit LocalSettings(Document file = Document()) : file(std::move(file)) {}

  std::string DefaultFileServerUrl = Read("DefaultFileServerUrl");
  bool IsLog = Read<bool>("IsLog");
  std::string CodePublicKey = Read("CodePublicKey");

  std::string NoticeServerUrl = Read("NoticeServerUrl");
  std::vector<std::string> ServiceQQ = Read<std::vector<std::string>>("ServiceQQ");
  std::string VipServiceWeChat = Read("VipServiceWeChat");

  std::string PayListAddress = Read("PayListAddress");
  std::string PayOrderAddress = Read("PayOrderAddress");
  std::string PaySignKey = Read("PaySignKey");
  std::string AliPayPid = Read("AliPayPid");
  std::vector<PackageIdentifiers> PackageSets =
      Read<std::vector<PackageIdentifiers>>("PackageSets");

  using ChargeIds = std::vector<int32_t>;
  std::vector<ChargeIds> LeiChongGiftChargeIds =
      Read<std::vector<ChargeIds>>("LeiChongGiftChargeIds");
  ChargeIds NationDayGiftIds = Read<ChargeIds>("NationDayGiftIds");

 private:
  template <class T = std::string>
  T Read(std::string_view name) const {
    T value{};
    if (const Document* member = file.Find(name)) {
      member->ReadInto(value);
    }
    return value;
  }
};

}  // namespace KwFramework
