/*
 * Taps through two windows that pay out red diamonds and compares what they show with the player's
 * own count. OpenByShots logs in and opens Window_RedPocketEx directly, while OpenByKills taps its
 * way from the lobby to Window_RedPocket and so needs a login before it. The account that a test
 * logs in with decides what the windows allow or refuse.
 */
#include "core/text/format.h"
#include "game_support/game_test.h"
#include "proto/game/welfare.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using Server::kRedDiamond;

class RedPackets : public Testing::GameTest {
 protected:
  void OpenByShots(std::string_view account) {
    LogIn(account);
    OpenWindow(WinEnum::Win_RedPocketEx);
    Wait(0.2);
  }

  // The reward comes up in Window_Get over the list, so its mask is tapped away before the test
  // goes on with the list.
  void PickAndDismiss(int packet) {
    TapAndWait(Format("Window_RedPocketEx/RedPacketList/{0}", packet));
    Wait(0.2);
    TapAndWait("Window_Get/Mask");
  }

  void OpenByKills() { TapAndWait("Window_Lobby/Activity/Offers/RedPocket/Button"); }
};

TEST_F(RedPackets, ShotsBuyOneOrTenWhileTheyLast) {
  OpenByShots("veteran");
  Snapshot("Window_RedPocketEx");
  // Read before the pick, so that the text on the packet can be compared with the exact gain.
  const int64_t before = Me().Count(kRedDiamond);
  PickAndDismiss(2);
  EXPECT_EQ(TextOf("Window_RedPocketEx/RedPacketList/2/GetState/Text"),
            ToText(Me().Count(kRedDiamond) - before));
  EXPECT_TRUE(IsShown("Window_RedPocketEx/RedPacketList/1/UnGetState"));
  EXPECT_FALSE(IsShown("Window_RedPocketEx/BtnClose"));
  Snapshot("Window_RedPocketEx-opened");

  TapAndWait("Window_RedPocketEx/ContinueGet/Continue");
  EXPECT_FALSE(IsShown("Window_RedPocketEx/RedPacketList/2/GetState"));
  Tap("Window_RedPocketEx/10Toggle");
  PickAndDismiss(1);
  // One packet costs 200 shots and ten cost 2000, so the 200 left after one single and one tenfold
  // pick mean a start of 2400.
  EXPECT_EQ(TextOf("Window_RedPocketEx/FireCount"), "200次");

  TapAndWait("Window_RedPocketEx/ContinueGet/Continue");
  // The toggle is still on: the first tap turns it off, and the second is refused because only 200
  // shots are left. The last pick is therefore a single one.
  Tap("Window_RedPocketEx/10Toggle");
  Tap("Window_RedPocketEx/10Toggle");
  EXPECT_EQ(LastTip(), "满2000次才可以勾选连续开启10次");
  PickAndDismiss(3);
  // Hidden after the first pick, the close button is back once the shots are used up.
  EXPECT_TRUE(IsShown("Window_RedPocketEx/BtnClose"));
}

TEST_F(RedPackets, ABeginnerIsRefused) {
  OpenByShots("ada");
  Tap("Window_RedPocketEx/10Toggle");
  EXPECT_EQ(LastTip(), "该功能VIP3才可以开启哦~");
  TapAndWait("Window_RedPocketEx/RedPacketList/1");
  EXPECT_EQ(LastTip(), "次数不足，每200次可开启一个红包");
  EXPECT_FALSE(IsShown("Window_RedPocketEx/RedPacketList/1/GetState"));
  TapAndWait("Window_RedPocketEx/BtnClose");

  OpenByKills();
  EXPECT_FALSE(IsShown("Window_RedPocket/Btn1/BtnUnlock"));
  Tap("Window_RedPocket/AutoReceiver3");
  EXPECT_EQ(LastTip(), "VIP3开启该功能哦！");
  // The tip alone is not enough: a refused toggle must also stay off.
  EXPECT_FALSE(IsShown("Window_RedPocket/AutoReceiver3/On"));
}

TEST_F(RedPackets, ATierIsClaimedByHandOrOpensItself) {
  LogIn();
  OpenByKills();
  Snapshot("Window_RedPocket");
  EXPECT_EQ(TextOf("Window_RedPocket/Btn2/Price"), "0.5万-1万");
  EXPECT_EQ(TextOf("Window_RedPocket/Btn3/State"), "未达成");

  const int64_t before = Me().Count(kRedDiamond);
  TapAndWait("Window_RedPocket/Btn2/BtnUnlock");
  Snapshot("Window_RedPocket-closed");
  TapAndWait("Window_RedPocket/OpenRedPocket/Button");
  Snapshot("Window_RedPocket-opened");
  EXPECT_EQ(TextOf("Window_RedPocket/OpenRedPocket/RewardImage/Text"),
            ToText(Me().Count(kRedDiamond) - before));
  // Nothing taps the opened packet away here, and three seconds later the tier can no longer be
  // claimed.
  Wait(3);
  EXPECT_FALSE(IsShown("Window_RedPocket/Btn2/BtnUnlock"));

  // The refusal must leave the first tier claimable, as it is claimed again below.
  Server().Refuse<Actor_GetRedPocket>("今日已达上限");
  TapAndWait("Window_RedPocket/Btn1/BtnUnlock");
  EXPECT_EQ(LastTip(), "今日已达上限");

  // A fixed amount makes the tip predictable: 20,000 red diamonds at 10,000 to the yuan are 2
  // yuan. With the toggle on, the packet opens without a tap on its button.
  Server().Replace<Actor_GetRedPocket>(Actor_GetRedPocket{.RedPocket = 20'000});
  Tap("Window_RedPocket/AutoReceiver3");
  TapAndWait("Window_RedPocket/Btn1/BtnUnlock");
  EXPECT_EQ(LastTip(), "成功领取20000红钻(=2元)");
  TapAndWait("Window_RedPocket/OpenRedPocket/BG");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_RedPocket));
}

}  // namespace
}  // namespace ZoHotfix
