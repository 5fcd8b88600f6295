/*
 * Ticks boxes and types an account number as one player, cuts the connection, and logs in as
 * another in the same client. The second player must find the boxes unticked and the field empty,
 * so whatever the windows remember has to be cleared between accounts.
 */
#include "engine/widgets/input_field.h"
#include "game_support/game_test.h"
#include "proto/game/welfare.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using NextAccount = Testing::GameTest;

TEST_F(NextAccount, InheritsNeitherTheBindingFormNorAVipsTicks) {
  constexpr const char* kAccountInput = "Window_Exchange/SetAlipay/Info/AccountInput";
  LogIn("veteran");
  OpenWindow(WinEnum::Win_RedPocketEx);
  Wait(0.5);
  Tap("Window_RedPocketEx/10Toggle");
  TapAndWait("Window_RedPocketEx/BtnClose");
  TapAndWait("Window_Lobby/Activity/Offers/RedPocket/Button");
  Tap("Window_RedPocket/AutoReceiver3");
  TapAndWait("Window_RedPocket/BtnClose");
  OpenWindow(WinEnum::Win_Exchange, WinMsg::ExchangeSetAlipay, "3");
  Wait(0.5);
  TypeInto(kAccountInput, "13800000000");

  Server().DropConnections();
  ASSERT_TRUE(WaitUntil([this] { return DialogText().find("断开链接") != std::string::npos; }, 12));
  TakeExceptions();
  Confirm();
  LogIn("ada");

  OpenWindow(WinEnum::Win_RedPocketEx);
  Wait(0.5);
  TapAndWait("Window_RedPocketEx/RedPacketList/1");
  // The first player opened no packet, so entry 0 is the second player's request. A progress of 1
  // shows that the tick on 10Toggle did not carry over.
  EXPECT_EQ(Server().Received<Actor_GetRedPocketEx>().at(0).RedPocketProgress, 1);
  TapAndWait("Window_RedPocketEx/BtnClose");
  TapAndWait("Window_Lobby/Activity/Offers/RedPocket/Button");
  EXPECT_FALSE(IsShown("Window_RedPocket/AutoReceiver3/On"));
  OpenWindow(WinEnum::Win_Exchange, WinMsg::ExchangeSetAlipay, "3");
  EXPECT_EQ(Find(kAccountInput).Get<InputField>()->GetText(), "");
}

}  // namespace
}  // namespace ZoHotfix
