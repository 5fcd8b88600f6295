#include "account/host/desktop_host.h"

#include <algorithm>
#include <optional>

#include "account/host/host_prompt.h"
#include "account/host/simulated_payment.h"
#include "core/fields.h"
#include "core/text/format.h"
#include "engine/storage/credentials.h"

namespace Desktop {

using namespace ZoModel;

namespace {

constexpr std::string_view kChannel = "1000";
constexpr std::string_view kDeviceIdKey = "DeviceId";
constexpr std::string_view kWechatCancelled = "-2|cancelled";

// A guest logs in with it, so it is kept among the credentials.
std::string DeviceId(const HostArguments& /*none*/ = {}) {
  if (Credentials::Get(kDeviceIdKey).empty()) {
    Credentials::Set(kDeviceIdKey, Credentials::NewSecret());
  }
  return Credentials::Get(kDeviceIdKey);
}

std::string AskForWechatLogin(const HostArguments& /*none*/) {
  ShowHostPrompt({.title = "微信授权", .question = "游戏请求使用你的微信账号登录\n是否允许？"},
                 [](bool isApproved) {
                   // The same code each time, so that a device has one WeChat account.
                   Host::PostCallback("wxLoginCallback", isApproved
                                                             ? "0|wx" + DeviceId()
                                                             : std::string(kWechatCancelled));
                 });
  return {};
}

// The goods and the price that the game reported in the call just before the payment, if it did.
std::string SaleJustReported() {
  constexpr size_t kGoods = 1;
  constexpr size_t kYuan = 4;
  const std::vector<HostCall>& calls = DesktopHost::Current()->calls;
  if (calls.size() < 2 || calls[calls.size() - 2].method != "setPayEventRequest") {
    return {};
  }
  const HostArguments& sale = calls[calls.size() - 2].arguments;
  return Format("{0}  {1}元", sale.at(kGoods), sale.at(kYuan));
}

std::string PayByAlipay(const HostArguments& arguments) {
  AskForPayment("支付宝", arguments.at(0), SaleJustReported());
  return {};
}

std::string PayByWechat(const HostArguments& arguments) {
  constexpr size_t kPrepayId = 2;
  AskForPayment("微信支付", arguments.at(kPrepayId), SaleJustReported());
  return {};
}

struct Method {
  std::string_view name;
  size_t argumentCount = 0;
  // Without one the call is accepted and dropped, and its result is empty.
  std::string (*run)(const HostArguments&) = nullptr;
  std::optional<size_t> keyArgument;
};

constexpr Method kMethods[] = {
    // The device
    {"getChannelID", 0, [](const HostArguments&) { return std::string(kChannel); }},
    {"getDeviceID", 0, &DeviceId},
    {"GetIMEI"},
    {"GetOAID"},
    // Login and payment
    {"wxLogin", 0, &AskForWechatLogin},
    {.name = "SetAliPayData", .argumentCount = 3, .keyArgument = 2},
    {"Alipay", 1, &PayByAlipay, 0},
    {"WechatPay", 7, &PayByWechat, 6},
    // Analytics
    {"reyunInit"},
    {"onUserRegister", 1},
    {"onUserLogin", 1},
    {"onNextDays"},
    {"onStarGame"},
    {"onExitGame"},
    {"setPayEventRequest", 6},
    {"setPayEventSuccess", 5},
};

}  // namespace

std::string DesktopHost::Call(std::string_view method, const HostArguments& arguments) {
  const Method* row = std::ranges::find(kMethods, method, &Method::name);
  if (row == std::end(kMethods) || row->argumentCount != arguments.size()) {
    throw NotSupportedError(Format("no method {0} with {1} arguments", method, arguments.size()));
  }
  HostCall& record = calls.emplace_back(std::string(method), arguments);
  if (row->keyArgument) {
    record.arguments.at(*row->keyArgument) = kSecretMask;
  }
  return row->run ? row->run(arguments) : "";
}

bool DesktopHost::ShowPage(std::string_view address) {
  AskForPayment("网页支付", std::string(address), {});
  return true;
}

}  // namespace Desktop
