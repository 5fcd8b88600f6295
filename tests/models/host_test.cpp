/*
 * Checks what passes between the client and the host it runs on: the identifiers chosen for a game
 * and channel, the device id, the login prompt and the opening of addresses. Calls go to the
 * installed host by method name, so a test can put in a host of its own, read the desktop host's
 * record of calls, or remove the host altogether.
 */
#include "account/host/desktop_host.h"
#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/package_config_component.h"
#include "account/model/sdk_mgr.h"
#include "engine/host/platform.h"
#include "game_support/game_test.h"
#include "shell/settings/local_settings.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

using HostTest = Testing::GameTest;

// Answers with the channel whatever method is called, and keeps the arguments of the latest call
// alone, so a test must read them before another call is made.
struct HostOfChannel : HostActivity {
  explicit HostOfChannel(std::string channel) : channel(std::move(channel)) {}

  std::string Call(std::string_view, const HostArguments& arguments) override {
    lastArguments = arguments;
    return channel;
  }

  std::string channel;
  HostArguments lastArguments;
};

TEST_F(HostTest, TheGameAndTheChannelChooseTheIdentifiers) {
  // For game 1006 the channel decides, and several channels may share a set, as 1035 does with
  // 1030. A channel that is not a plain number, such as 1041a, gets the default, and game 1007 has
  // its own set even on channel 1030.
  const struct {
    const char *game, *channel, *set;
  } cases[] = {{"1006", "1035", "Channels1030"}, {"1006", "1036", "Game1008"},
               {"1006", "1037", "Default"},      {"1006", "1046", "Channels1046"},
               {"1006", "1041a", "Default"},     {"1007", "1030", "Game1007"}};
  for (const auto& [game, channel, setName] : cases) {
    StartClient(Drive::Boot::Quick);
    const auto host = MakeRef<HostOfChannel>(channel);
    // Installed while the client is still starting, so the channel it learns is this one. The game
    // is set before Init, which chooses by both.
    Host::Install(host);
    WaitUntilRunning();
    ChargeComponent::Instance()->GameId = game;
    PackageConfigComponent::Instance()->Init();

    const LocalSettings& settings = LocalSettings::Get();
    const auto set = FindFirst(settings.PackageSets, &PackageIdentifiers::Name, setName);
    EXPECT_EQ(PackageConfigComponent::Instance()->WechatLoginAppId, set->WechatAppId) << channel;
    EXPECT_THAT(host->lastArguments,
                ElementsAre(set->AliPayAppId, settings.AliPayPid, set->AliPayPkey));
    EXPECT_FALSE(Logged(set->AliPayPkey));
  }
}

TEST_F(HostTest, TheRecordOfCallsHoldsNoKeyAndAnUnknownGameMakesNoCall) {
  PackageConfigComponent::Instance()->Init();
  ChargeComponent::Instance()->GameId = "9";
  // Adds no record for the unknown game, so one key remains from the call before, and it is
  // masked.
  PackageConfigComponent::Instance()->Init();

  std::vector<std::string> keys;
  for (const Desktop::HostCall& call : Desktop::DesktopHost::Current()->calls) {
    if (call.method == "SetAliPayData") {
      keys.push_back(call.arguments.at(2));
    }
  }
  EXPECT_THAT(keys, ElementsAre("***"));
}

TEST_F(HostTest, TheDeviceIdSurvivesARestartAndAFailedCallIsOnlyLogged) {
  const auto id = LoginHelper::CallJavaFuncStr("getDeviceID");
  ASSERT_EQ(id.value().size(), 32);
  Restart();
  EXPECT_EQ(LoginHelper::CallJavaFuncStr("getDeviceID"), id);

  // A failed call gives no value and does not throw, whereas without a host the device id is an
  // empty text.
  EXPECT_EQ(LoginHelper::CallJavaFuncStr("noSuchMethod"), std::nullopt);
  EXPECT_TRUE(Logged("callSdk error:"));
  Host::Install(nullptr);
  EXPECT_EQ(LoginHelper::GetDeviceId(), "");
}

TEST_F(HostTest, ThePromptAnswersAWechatLoginOnce) {
  std::vector<std::string> answers;
  SdkMgr::Ins().GameSdkMgr->OnWxLoginCallback.Replace(
      [&answers](const std::string& text) { answers.push_back(text); });

  LoginHelper::CallJavaFunc("wxLogin");
  // Made while the first prompt is still open, so it gets no answer of its own: three calls end in
  // two answers.
  LoginHelper::CallJavaFunc("wxLogin");
  Wait(1);
  EXPECT_THAT(answers, IsEmpty());
  Tap("HostPrompt/Deny");
  LoginHelper::CallJavaFunc("wxLogin");
  Wait(1);
  Tap("HostPrompt/Approve");
  Wait(0.1);

  EXPECT_THAT(answers, ElementsAre(StartsWith("-2|"), StartsWith("0|wx")));
  EXPECT_FALSE(Node::FindAnywhere("HostPrompt"));
}

TEST_F(HostTest, OnlyWebAddressesReachTheBrowser) {
  OpenAddress("https://pay.example/order");
  EXPECT_THROW(OpenAddress("file:///bin/sh"), std::invalid_argument);
  // The refused address was stopped before the browser, so the earlier one is still the last.
  EXPECT_EQ(LastOpenedAddress(), "https://pay.example/order");
}

}  // namespace
}  // namespace ZoHotfix
