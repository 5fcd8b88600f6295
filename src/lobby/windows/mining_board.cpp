/*
 * Builds the board's panels and connects them to each other, to the menus and to the bus. A new
 * layer from the server goes into the model first, and then the title, the grid and the counters
 * are drawn from it. Each change of view, onto the board or away from it, first stops what the
 * panels were doing. Treasure maps used from the bag also arrive here, as a window message, and
 * are passed on to CaveTravel.
 */
#include "lobby/windows/mining_board.h"

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "engine/motion/tween.h"
#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/auto_digger.h"
#include "lobby/windows/board_exit.h"
#include "lobby/windows/cave_travel.h"
#include "lobby/windows/dig_red_packet.h"
#include "proto/game/mining.h"
#include "proto/game/welfare.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {
namespace {

constexpr int kGuideStepOfFirstRock = 5;
constexpr int kGuideStepOfAutoPick = 107;
constexpr Vec2 kBannerOffScreen{-400, -163};
constexpr double kSecondsBeforeBanner = 1.1;
constexpr double kBannerSlideSeconds = 1;
constexpr double kBannerStaySeconds = 3;

std::string TitleOf(const MiningGameComponent& game) {
  if (game.IsOnTreasureMap()) {
    return "藏宝洞窟 第???层";
  }
  // Stage ids count from 1 and the names from 0, so map 2 takes MapName[1]. Off a stage the index
  // isn't used and the name stays empty.
  const std::string_view stage = game.IsOnStage() ? game.MapName[game.CurrentMapId() - 1] : "";
  return Format("{0} 第{1}层", stage, game.Layer());
}

}  // namespace

void MiningBoard::RegisterActions() {
  Handle(WinMsg::OnGoToMap, &MiningBoard::OnGoToMap);
}

void MiningBoard::Init() {
  const Node wallet = Transform().Parent().Find("TopHead");
  const BoardEffects::Counters counters{.energy = wallet.Find("GoldCoinButton/num"),
                                        .pinkDiamonds = wallet.Find("RedDiamondButton/num"),
                                        .bag = GameBagButton->GetNode()};
  // The order matters: the grid is given the effects panel, and the digger further down is given
  // the finished grid.
  grid = AddPanel<BoardGrid>("Panel/Layout", AddPanel<BoardEffects>("Panel", counters));
  exit = AddPanel<BoardExit>("Panel");
  digger = AddPanel<AutoDigger>("Panel", grid);
  AddPanel<DigRedPacket>("RedPacket");
  grid->OnDoorPressed(&*exit, &BoardExit::AskAtDoor);
  WireMenus();

  Listen(Msg::C2C_NewMiningGameData, &MiningBoard::OnNewMiningGameData);
  Listen(Msg::C2C_MiningGameStateChange, &MiningBoard::OnViewChange);
  Listen(Msg::AllBagInfo, &MiningBoard::ShowAdventurePoints);
}

void MiningBoard::WireMenus() {
  OnTap(Find<Button>("Menus/MenuButton"), [this] { menuList.SetActive(!menuList.IsActiveSelf()); });
  OnTap(menuList.Find<Button>("BtnTuiChu"), &CaveTravel::LeaveForTown);
  OpensOnTap(menuList.Find<Button>("BtnSetting"), WinEnum::Win_Setting);
  OpensOnTap(menuList.Find<Button>("BtnTuJian"), WinEnum::Win_Help);
  OpensOnTap(GameBagButton, WinEnum::Win_Bag);
  OnSilentTap(GameAdventurePointButton, [] {
    OpenWindow(WinEnum::Win_ItemInfo, WinMsg::ShowItemInfo, ToText(ItemIdType::AdventurePoint));
  });
}

// The lobby always opens on the hall, even when it was left from the board.
void MiningBoard::OnLobbyOpened() {
  // Called directly instead of published, so this resets the board's own panels without sending
  // the other windows a change of view. The digger starts after that reset.
  OnViewChange(std::string(LobbyView::Hall));
  digger->Run();
}

void MiningBoard::OnViewChange(const std::string& view) {
  // This happens on entering the board as well, so going from a stage to a treasure map carries
  // over no digging, flying key or question at the door.
  CaveTravel::SetAutoPick(false);
  grid->Forget();
  exit->Cancel();
  menuList.Hide();
  if (view == LobbyView::Board) {
    Send(Actor_GetRedPocketProgressEx{});
  } else {
    MiningGameComponent::Instance()->LeaveBoard();
  }
}

void MiningBoard::OnGoToMap(const std::string& mapId) {
  // Text that isn't a number becomes 0. Ids below the first treasure map are ignored.
  const int id = ParseInt(mapId).value_or(0);
  if (id >= MiningGameComponent::kFirstTreasureMapId) {
    CloseWindow(WinEnum::Win_Bag);
    CaveTravel::EnterTreasureMap(id);
  }
}

void MiningBoard::OnNewMiningGameData(const Actor_NewMiningGameData& board) {
  // Must come first, because the title and the grid read the model and not this message.
  MiningGameComponent::Instance()->BeginBoardOf(board.MapId);
  ShowTitle();
  grid->ShowNewLayer();
  NoviceComponent::ShowNoviceStep(kGuideStepOfFirstRock);

  ShowAdventurePoints();
  if (board.AdventurePoint > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::AdventurePoint, board.AdventurePoint);
    // The bag is fetched again because the points just won changed it. ShowAdventurePoints listens
    // for AllBagInfo and corrects the counter then.
    BagComponent::GetBagInfos();
  }
  if (board.CanAutoPick) {
    NoviceComponent::ShowNoviceStep(kGuideStepOfAutoPick);
  }
}

void MiningBoard::ShowTitle() {
  const std::string title = TitleOf(*MiningGameComponent::Instance());
  mapName->SetText(title);
  TitleTrans.Find<Text>("Name")->SetText(title);
  // The banner takes 1.1 + 1 + 3 + 1 = 6.1 seconds. A layer that arrives sooner would otherwise
  // have two sequences pulling at the same node.
  Tween::KillAll(TitleTrans);
  TitleTrans.SetLocalPosition(kBannerOffScreen);
  Sequence(TitleTrans)
      .Wait(kSecondsBeforeBanner)
      .Then(Tween::MoveX(TitleTrans, 0, kBannerSlideSeconds).Eased(Ease::InOutExpo))
      .Wait(kBannerStaySeconds)
      .Then(Tween::MoveX(TitleTrans, kBannerOffScreen.x, kBannerSlideSeconds).Eased(Ease::OutExpo));
}

void MiningBoard::ShowAdventurePoints() {
  GameAdventurePointText->SetText(
      ToText(BagComponent::Instance()->GetItemNumByItemId(ItemIdType::AdventurePoint)));
}

}  // namespace ZoHotfix
