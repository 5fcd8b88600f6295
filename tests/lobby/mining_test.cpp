/*
 * Plays the mining board through its screens, with taps and waits, while the server's side of the
 * game stays within reach of the test. A test logs in, enters a stage, finds a cell by its content
 * in the server's board or plants one there, and then works on it through its path on the screen.
 * The server's cells are the shared state: blows and health set there decide how long a rock or a
 * monster lasts. The waits are part of the order of calls, since a tap on a find does nothing
 * while its rock is still breaking.
 */
#include "standin/features/mining.h"

#include "battle/model/map_helper.h"
#include "engine/widgets/slider.h"
#include "game_support/game_test.h"
#include "lobby/model/mining_game_component.h"
#include "net/hotfix/gate.h"
#include "proto/common/items.h"
#include "proto/game/mining.h"
#include "proto/game/weapons.h"
#include "proto/game/welfare.h"
#include "ui/services/item_ids.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using Server::Buried;
using Server::CaveCell;
using testing::HasSubstr;

constexpr double kLoadingSeconds = 1.2;
constexpr double kBreakSeconds = 0.6;
// The button shown names the present state: tapping the off one starts automatic digging, and
// seeing it again means that digging has stopped.
constexpr const char* kAutoPickOn = "Game/AutoPick/BtnOn";
constexpr const char* kAutoPickOff = "Game/AutoPick/BtnOff";

// Position 5 with "Kuai" gives "GamePanel/Panel/Layout/Item (5)/Kuai".
std::string Cell(int position, std::string_view part) {
  return Format("GamePanel/Panel/Layout/Item ({0})/{1}", position, part);
}

class Mining : public Testing::GameTest {
 protected:
  // Has to come before Board() or a helper built on it, as there is no current cave until a stage
  // is entered.
  void EnterStage(int stage = 1, std::string_view account = "veteran") {
    LogIn(account);
    TapAndWait("GameMenu/BtnLiLian");
    Tap(Format("StagePanel/Stage{0}", stage));
    Wait(kLoadingSeconds);
  }

  void LeaveBoard() {
    Tap("Menus/MenuButton");
    Tap("Menus/List/BtnTuiChu");
    Wait(kLoadingSeconds);
  }

  // Dereferences the current cave unchecked and hands out the server's own board, so a write here
  // changes what later blows meet. Ask again after a change of layer or cave instead of keeping
  // the reference.
  Server::CaveBoard& Board() { return *Me().State<Server::Cave>().Current(); }
  static MiningGameComponent& Model() { return *MiningGameComponent::Instance(); }
  std::string Title() const { return TextOf("GamePanel/Panel/MapName"); }
  // Counts since the last ForgetReceived, or since the start if there was none.
  size_t Digs() { return Server().Received<Actor_MiningGameAction>().size(); }

  // Gives the first match and dereferences it without a check, so the board must hold such a cell.
  CaveCell& CellHolding(Buried content) {
    return *std::ranges::find(Board().cells, content, &CaveCell::content);
  }

  // Under a rock that held nothing. Returns its position.
  int Bury(CaveCell wanted) {
    CaveCell& cell = *std::ranges::find_if(Board().cells, [](const CaveCell& one) {
      return one.content == Buried::Nothing && one.shown.State == Server::kRock;
    });
    // The visible part stays as it was, so a caller's own shown is overwritten: the rock keeps its
    // position and state and only its hidden part changes. Once filled, the cell no longer counts
    // as empty, and the next call picks another.
    wanted.shown = cell.shown;
    cell = wanted;
    return cell.shown.Position;
  }

  // So that no popup gets in the way.
  void KeepOnlyEnergyAndKey(int blows) {
    for (CaveCell& cell : Board().cells) {
      cell.blows = blows;
      // The door stays as well as the key, so both can still be found by content. The blows above
      // were set before this check and hold for these cells too.
      if (cell.content != Buried::Door && cell.content != Buried::Key &&
          cell.stack.itemId != Server::kGold) {
        cell.content = Buried::Nothing;
      }
    }
  }

  // One tap is enough because digging goes on by itself until the rock breaks. The last wait lets
  // the breaking finish, after which the find can be taken. A failed ASSERT leaves this helper
  // only, and the calling test runs on.
  void DigOut(int position) {
    Tap(Cell(position, "Kuai"));
    ASSERT_TRUE(WaitUntil([&] { return !IsShown(Cell(position, "Kuai")); }));
    Wait(kBreakSeconds);
  }

  // Returns the path of the open door.
  std::string UnlockDoor() {
    // A single blow frees the key, whatever the stage dealt. The door itself is not dug: taking
    // the key opens it about a second later, which the wait below covers.
    CaveCell& key = CellHolding(Buried::Key);
    key.blows = 1;
    DigOut(key.shown.Position);
    Tap(Cell(key.shown.Position, "Item/Icon"));
    Wait(1.1);
    return Cell(CellHolding(Buried::Door).shown.Position, "Door/Open");
  }

  // Returns at once when no popup is up, so a caller that wants to see one must first give it time
  // to open.
  void WaitForPopout() {
    ASSERT_TRUE(WaitUntil([this] { return !IsShown("Window_PopoutInfo"); }));
  }

  void Use(std::string_view consumable) {
    Tap(Format("Game/Items/{0}", consumable));
    Confirm();
  }

  // Sends the request directly instead of tapping an item, so it works from the board and from the
  // lobby alike. The picture is taken half a second in, and the second wait covers the rest of the
  // passage.
  void UseTreasureMap() {
    Send(Actor_UseItem{.ItemId = ItemIdType::FirstTreasureMap, .Num = 1});
    Wait(0.5);
    Snapshot("Window_LobbyMenu-treasure");
    Wait(kLoadingSeconds);
  }
};

TEST_F(Mining, StagesOpenByPickaxeAndTheLastExpeditionCanBeContinued) {
  LogIn("miner");
  TapAndWait("GameMenu/BtnLiLian");
  Snapshot("Window_Lobby-stages");
  EXPECT_THAT(TextOf("Stage1/Info/Text"), testing::EndsWith("名勇士正在探险"));
  EXPECT_FALSE(IsShown("Stage2/Info") || IsShown("Window_Lobby/Activity"));
  EXPECT_EQ(TextOf("Stage2/Lock/Text"), "获得【翡翠藤镐】后解锁");
  TapAndWait("StagePanel/Stage2");
  EXPECT_EQ(LastTip(), "矿区尚未解锁！前往其他矿区获取解锁道具！");

  Tap("StagePanel/Stage1");
  Wait(kLoadingSeconds);
  // Kept as a number because it is needed again after the board has been left and entered anew.
  const int pickaxe = CellHolding(Buried::Pickaxe).shown.Position;
  DigOut(pickaxe);
  TapAndWait(Cell(pickaxe, "Item/Icon"));
  EXPECT_EQ(TextOf("WeaponInfo/Name"), "翡翠藤镐 等级4000");
  Snapshot("Window_PopoutInfo-pickaxe");
  Wait(1);
  Tap("Window_PopoutInfo/Mask");
  const std::string door = UnlockDoor();
  LeaveBoard();

  TapAndWait("GameMenu/BtnLiLian");
  EXPECT_FALSE(IsShown("Stage2/Lock"));
  EXPECT_EQ(DialogText(), "是否继续上次探险？\n[森林遗迹  第1层]");
  Confirm();
  Wait(kLoadingSeconds);
  // The dug rock stays dug, but the opened door does not stay open: the key lies in its cell again
  // and has to be taken once more.
  EXPECT_FALSE(IsShown(Cell(pickaxe, "Kuai")) || IsShown(door));
  EXPECT_TRUE(IsShown(Cell(CellHolding(Buried::Key).shown.Position, "Item/Icon")));
}

TEST_F(Mining, OneTapDigsARockOutAndWhatItHeldIsPickedUp) {
  EnterStage();
  const int64_t gold = Me().Count(Server::kGold);
  // Nine blows leave room to look at the cracks on the way: the eighth has been sent when the last
  // crack shows, and the ninth breaks the rock.
  const int energy = Bury({.content = Buried::Item, .stack = {Server::kGold, 12}, .blows = 9});
  Tap(Cell(energy, "Kuai"));
  EXPECT_TRUE(IsShown(Cell(energy, "Kuai/0")));
  ASSERT_TRUE(WaitUntil([&] { return IsShown(Cell(energy, "Kuai/2")); }));
  Wait(0.1);
  EXPECT_EQ(Digs(), 8);
  Snapshot("Window_Lobby-board");
  ASSERT_TRUE(WaitUntil([&] { return IsShown(Cell(energy, "Item")); }));
  // This tap comes too early on purpose. The same tap succeeds after the breaking time.
  TapAndWait(Cell(energy, "Item/Icon"));
  EXPECT_TRUE(IsShown(Cell(energy, "Item"))) << "taken while the rock was still breaking";
  Snapshot("Window_Lobby-break");

  Wait(kBreakSeconds);
  TapAndWait(Cell(energy, "Item/Icon"));
  Snapshot("Window_Lobby-pick-up");
  EXPECT_FALSE(IsShown(Cell(energy, "Item")));
  EXPECT_EQ(Digs(), 9);
  // The gain is net of the digging. At a thousand a blow, which also fits the three digs that
  // 3'000 pays for in the next test, nine blows cost 9'000 and the stack of 12 brings 12'000.
  EXPECT_EQ(Me().Count(Server::kGold), gold + 3'000);

  const int card = Bury({.content = Buried::Item, .stack = {6603, 1}});
  DigOut(card);
  Tap(Cell(card, "Item/Icon"));
  Wait(1.6);
  EXPECT_EQ(TextOf("ActivityCardInfo/Name"), "紫环星");
  Snapshot("Window_PopoutInfo-card");
  WaitForPopout();
}

TEST_F(Mining, DiggingStopsWithoutEnergyAndAtARefusal) {
  EnterStage();
  // With 50 blows to a rock, none breaks before the energy runs out, so the count of digs depends
  // on energy alone.
  KeepOnlyEnergyAndKey(50);
  Me().SetCount(Server::kGold, 3'000);
  Wait(0.1);
  Tap(kAutoPickOff);
  // Digging switches itself off: the fourth blow finds no energy and is not sent, which leaves the
  // count at three.
  ASSERT_TRUE(WaitUntil([this] { return IsShown(kAutoPickOff); }));
  EXPECT_EQ(LastTip(), "能量不足！");
  EXPECT_EQ(Digs(), 3);

  Me().SetCount(Server::kGold, 50'000);
  Server().Refuse<Actor_MiningGameAction>("矿洞维护中");
  Wait(0.1);
  Tap(Cell(CellHolding(Buried::Key).shown.Position, "Kuai"));
  Wait(1);
  EXPECT_EQ(LastTip(), "矿洞维护中");
  // The three digs from before and the refused one. The rock has blows left, so a fifth would have
  // followed within the second if the refusal did not stop the digging.
  EXPECT_EQ(Digs(), 4);
}

TEST_F(Mining, OneMonsterIsKilledAndOneEscapes) {
  EnterStage(2);
  // The stack's number is how many hits the player gets, and health is how many are needed. Three
  // of ten suffice here, while the tough one below needs nine and allows three.
  const int weak = Bury({.content = Buried::Monster, .stack = {8001, 10}, .health = 3});
  DigOut(weak);
  Wait(3.2);
  EXPECT_EQ(TextOf("MonsterInfo/Level"), "等级：10");
  Snapshot("Window_PopoutInfo-monster");
  WaitForPopout();
  EXPECT_EQ(Find(Cell(weak, "Monster/Slider")).Get<Slider>()->GetValue(), 1);
  // One tap starts a run of hits, as with rocks, so the kill needs no further taps.
  TapAndWait(Cell(weak, "Monster/Button"));
  Snapshot("Window_Lobby-monster");
  ASSERT_TRUE(WaitUntil([this] { return IsShown("KillMonsterInfo"); }));
  Wait(1.5);
  EXPECT_EQ(TextOf("KillMonsterInfo/Name"), "守财龙 已被击杀！");
  EXPECT_EQ(TextOf("KillMonsterInfo/Layout/1/Image/Text"), "20000");
  Snapshot("Window_PopoutInfo-kill");
  WaitForPopout();
  EXPECT_FALSE(IsShown(Cell(weak, "Monster")));

  const int tough = Bury({.content = Buried::Monster, .stack = {4001, 3}, .health = 9});
  DigOut(tough);
  WaitForPopout();
  Tap(Cell(tough, "Monster/Button"));
  EXPECT_EQ(TextOf(Cell(tough, "Monster/Count")), "2");
  ASSERT_TRUE(WaitUntil([this] { return IsShown("Panel/MonsterTips"); }));
  Wait(0.3);
  Snapshot("Window_Lobby-escape");
  Wait(1);
  EXPECT_FALSE(IsShown(Cell(tough, "Monster")));
  // Three hits killed the weak monster and three were spent on the tough one.
  EXPECT_EQ(Server().Received<Actor_MiningGameKillMonsterAction>().size(), 6);
}

TEST_F(Mining, TheKeyOpensTheDoorToTheNextLayer) {
  EnterStage(3);
  Tap(UnlockDoor());
  EXPECT_EQ(DialogText(), "是否进入下一层？");
  Confirm();
  Wait(0.3);
  Snapshot("Window_Lobby-door");
  // The old title still stands 0.3 seconds after the consent, because the layer changes part way
  // through the passage.
  EXPECT_EQ(Title(), "海盗之港 第1层");
  Wait(1);
  EXPECT_EQ(Title(), "海盗之港 第2层");
  EXPECT_TRUE(IsShown("Window_Get"));
  EXPECT_EQ(TextOf("AdventurePoint/Num"), "12030");
}

TEST_F(Mining, ANewLayerForgetsWhatTheLastHadUnderWay) {
  EnterStage();
  CaveCell& key = CellHolding(Buried::Key);
  DigOut(key.shown.Position);
  // Read before the new layer arrives, since the door has to be looked for where the old board had
  // it.
  const std::string door = Cell(CellHolding(Buried::Door).shown.Position, "Door/Open");
  TapAndWait(Cell(key.shown.Position, "Item/Icon"));
  // Sent before the second that an opening door takes is over. The wait below outlasts that
  // second, so an opening left pending from the old layer would show.
  Send(Actor_PlayerEnterMingGame{.MiningMapId = 1, .IsNew = true});
  Wait(1.5);
  EXPECT_FALSE(IsShown(door));
}

TEST_F(Mining, PotionsSpeedTheDiggingUpAndTheScrollBlastsRocks) {
  EnterStage(4);
  // Rocks of 99 blows do not break during the measurements, so no time is lost on finds or on
  // changing rocks.
  KeepOnlyEnergyAndKey(99);
  // The first wait lets a new pace settle, and what was sent until then is forgotten, so the
  // result is a steady rate.
  const auto digsInTwoSeconds = [this] {
    Wait(0.4);
    Server().ForgetReceived();
    Wait(2);
    return Digs();
  };
  Use("LiLiangPotion");
  // Drinking the potion starts automatic digging without a tap on its button.
  EXPECT_TRUE(IsShown(kAutoPickOn));
  EXPECT_EQ(TextOf("LiLiangPotion/CoolDownTime/Time"), "60");
  EXPECT_EQ(digsInTwoSeconds(), 10);
  Use("MoFaPotion");
  // The second potion adds a second rock to dig on. Ten digs in two seconds become twenty, ten for
  // each rock.
  EXPECT_EQ(digsInTwoSeconds(), 20);
  EXPECT_EQ(TextOf("MoFaPotion/Num"), "7");

  const auto rocksShown = [this] {
    return std::ranges::count_if(Board().cells, [this](const CaveCell& cell) {
      return IsShown(Cell(cell.shown.Position, "Kuai"));
    });
  };
  Use("BaoPoJuanZhou");
  Snapshot("Window_Lobby-potions");
  // The blast takes time: right after the consent the 29 rocks still stand, and a second later
  // five are gone.
  EXPECT_EQ(rocksShown(), 29);
  Wait(1);
  EXPECT_EQ(rocksShown(), 24);
  EXPECT_EQ(digsInTwoSeconds(), 20);

  Me().SetCount(Server::kBlastScroll, 0);
  Wait(0.1);
  // Tapped without Use, because with none left a tip comes up and there is nothing to confirm.
  Tap("Game/Items/BaoPoJuanZhou");
  EXPECT_EQ(LastTip(), "道具不足！请先购买！");
}

TEST_F(Mining, ATreasureMapLeadsBackToWhereItWasUsed) {
  EnterStage(5);
  Snapshot("Window_Lobby-stage5");
  UseTreasureMap();
  EXPECT_EQ(Title(), "藏宝洞窟 第???层");
  Snapshot("Window_Lobby-treasure");
  Tap(UnlockDoor());
  EXPECT_EQ(DialogText(), "是否结束挖宝返回地图继续探索？");
  Confirm();
  Wait(kLoadingSeconds);
  EXPECT_EQ(Title(), "诸神的棋牌 第1层");

  LeaveBoard();
  // Used from the lobby this time, so there is no layer to go back to, and the door asks about the
  // town instead.
  UseTreasureMap();
  Tap(UnlockDoor());
  EXPECT_EQ(DialogText(), "是否结束挖宝返回城镇？");
  Confirm();
  EXPECT_TRUE(IsShown("GameMenu") && !IsShown("GamePanel"));
}

TEST_F(Mining, AutomaticDiggingClearsLayerAfterLayer) {
  EnterStage();
  Tap(kAutoPickOff);
  for (int layer = 1; layer <= 2; ++layer) {
    // Board() is asked anew for each layer, and a single blow per rock lets the layer be cleared
    // well within the minute allowed below.
    for (CaveCell& cell : Board().cells) {
      cell.blows = 1;
    }
    ASSERT_TRUE(WaitUntil([this] { return !DialogText().empty(); }, 60));
    EXPECT_THAT(DialogText(), HasSubstr("秒后自动进入"));
    EXPECT_EQ(std::ranges::count(Board().cells, Server::kCleared,
                                 [](const CaveCell& cell) { return cell.shown.State; }),
              29);
    // Nobody answers the dialog: its countdown opens the next layer.
    ASSERT_TRUE(WaitUntil([&] { return Model().Layer() == layer + 1; }));
  }
}

TEST_F(Mining, PickaxesAreSwitchedInTheMenuAndInTheirWindow) {
  EnterStage(1, "miner");
  Tap("Game/LeftBtn");
  TapAndWait("Game/RightBtn");
  EXPECT_EQ(TextOf("CurrentWeapon/Name"), "黄铜镐(200)");

  TapAndWait("CurrentWeapon/BtnWeapon");
  Snapshot("Window_Weapon");
  const std::string rows = "Window_Weapon/ScrollView/Viewport/Content/";
  Tap(rows + "0/Item2");
  Tap(rows + "1/Item3");
  EXPECT_EQ(LastTip(), "尚未获得该矿镐，可在矿区中获得哦！");
  TapAndWait(rows + "1/Item1");
  EXPECT_TRUE(IsShown(rows + "1/Item1/NowEquip") && !IsShown(rows + "0/Item2/NowEquip"));
  // Counted since the login. Five taps chose a pickaxe, two beside the menu's name and three in
  // the window, one of them on a pickaxe not owned, and two requests came of them.
  EXPECT_EQ(Server().Received<Actor_CannonMultipleEquip>().size(), 2);
  Tap("Window_Weapon/Head/btnClose");

  // A pickaxe that is equipped before its cell is tapped stays equipped.
  Me().Push(Actor_MiningGameDataUpdate{.UpdateMiningGameData =
                                           MiningGameData{.Position = 1,
                                                          .State = CellState::Revealed,
                                                          .ItemType = CellContent::Pickaxe,
                                                          .ItemId = 1'000}});
  Wait(0.1);
  // The find has the level that was just equipped in the window, so taking it must not change the
  // choice.
  TapAndWait(Cell(1, "Item/Icon"));
  EXPECT_TRUE(IsShown("WeaponInfo/Lock/Stage2"));
  Snapshot("Window_PopoutInfo-notice");
  EXPECT_EQ(MapHelper::GetEquipedCannonMultipleInfo()->Level, 1'000);
}

TEST_F(Mining, TheServerIsAskedOnceAboutTheTwoHundredthBlow) {
  // With 200 as the goal, 199 leaves one to go. The answer is changed before the blow, so the new
  // text can come only from asking again.
  Server().Replace<Actor_GetRedPocketProgressEx>(
      Actor_GetRedPocketProgressEx{.TotalFireCount = 199});
  EnterStage();
  EXPECT_EQ(TextOf("RedPacket/Text"), "还差1矿");
  Server().Replace<Actor_GetRedPocketProgressEx>(
      Actor_GetRedPocketProgressEx{.TotalFireCount = 200});
  Server().ForgetReceived();
  // An empty rock leaves nothing to pick up, and requests made on entering were forgotten just
  // before.
  DigOut(Bury({}));
  EXPECT_EQ(Server().Received<Actor_GetRedPocketProgressEx>().size(), 1);
  EXPECT_EQ(TextOf("RedPacket/Text"), "任务达成");
  Tap("Menus/MenuButton");
  Snapshot("Window_Lobby-menu");
}

// As a mouse does: pressed near an entry's edge, a little way off once the entry has sunk under it,
// released a few frames later.
TEST_F(Mining, AMenuEntryTakesATapNearItsEdge) {
  EnterStage();
  for (const auto& [entry, from, moved] :
       {std::tuple{"Menus/List/BtnSetting", Vec2{-0.97f, 0}, Vec2{-2, 1}},
        std::tuple{"Menus/List/BtnSetting", Vec2{0, 0.95f}, Vec2{1, 2}},
        std::tuple{"Menus/List/BtnTuJian", Vec2{0.96f, -0.96f}, Vec2{2, -2}}}) {
    if (!IsShown("Menus/List")) {
      Tap("Menus/MenuButton");
    }
    const Rect area = Find(entry).CanvasRect();
    // The offset is a share of half the size: on an entry 200 wide, -0.97 lands 97 left of the
    // centre, 3 inside the edge.
    const Vec2 at = area.Center() + from * area.Size() / 2;
    Down(at);
    Wait(0.05);
    Move(at + moved);
    Wait(0.05);
    Up();
    Wait(0.2);
    EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Setting) || IsWindowOpen(WinEnum::Win_Help)) << entry;
    // The check accepts either window, so both are closed before the next entry is tried.
    CloseWindow(WinEnum::Win_Setting);
    CloseWindow(WinEnum::Win_Help);
  }
  // A finger that slides off before it lets go taps nothing.
  const Vec2 at = Find("Menus/List/BtnSetting").CanvasRect().Center();
  Down(at);
  Move(at + Vec2{0, -120});
  Up();
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Setting));
}

TEST_F(Mining, AfterADropAutomaticDiggingLeavesTheOfflineNoticeAlone) {
  const std::string offline = "<color=#C92E14>与服务器断开链接, 请重新登陆</color>";
  EnterStage();
  Tap(kAutoPickOff);
  for (CaveCell& cell : Board().cells) {
    cell.blows = 1;
  }
  ASSERT_TRUE(WaitUntil([this] { return !DialogText().empty(); }, 60));
  // Refusing leaves automatic digging on with a cleared board, the state in which it could press
  // the door again.
  Decline();
  Server().DropConnections();
  ASSERT_TRUE(WaitUntil([&] { return DialogText() == offline; }, 12));
  // Takes away what the drop itself raised, so the check at the end sees later exceptions only.
  TakeExceptions();

  // Long past the door's lock: the door is not pressed again, and nothing is sent.
  for (int second = 0; second < 25; ++second) {
    Wait(1);
    ASSERT_EQ(DialogText(), offline);
  }
  EXPECT_THAT(TakeExceptions(), testing::IsEmpty());
}

TEST_F(Mining, AfterADropTheLobbyOpensOnTheHallAndDigsAgain) {
  EnterStage();
  KeepOnlyEnergyAndKey(99);
  Tap(kAutoPickOff);
  Server().DropConnections();
  ASSERT_TRUE(WaitUntil([this] { return !DialogText().empty(); }, 12));
  Wait(1);
  TakeExceptions();
  Confirm();
  LogIn();
  EXPECT_TRUE(IsShown("GameMenu") && IsShown("Window_LobbyMenu/Layout"));
  EXPECT_FALSE(IsShown("GamePanel") || IsShown("Window_LobbyMenu/Game") || Model().IsAutoPick());

  TapAndWait("GameMenu/BtnLiLian");
  // Accepts the offer to continue the last expedition.
  Confirm();
  Wait(kLoadingSeconds);
  // The rocks of the continued board still need 99 blows, so one with three is planted to show
  // quickly that digging works.
  DigOut(Bury({.blows = 3}));
}

}  // namespace
}  // namespace ZoHotfix
