/*
 * Holds the table of guide steps and the small actions that stand in for the tapped elements by
 * opening windows, publishing or sending. A caller looks a step up by number and reads from the
 * entry what to run and which step follows. Numbers are names, not positions: 100 to 103 stand
 * between 5 and 6. A step that digs a cell is followed in the table by one that takes from the
 * same cell, as 5 and 100 do with cell 8.
 */
#include "activities/windows/guide_steps.h"

#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"
#include "proto/common/items.h"
#include "proto/game/mining.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;

constexpr const char* kFirstRawStone = "2010";
constexpr int kOfferForFirstGem = 3050;
constexpr int kGemOffers = 2;

void ShowStages() {
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::StageSelect);
}

// The component and the server get the same map number, and the view changes to the board without
// waiting for an answer.
void EnterFirstStage() {
  MiningGameComponent::Instance()->HeadFor(1);
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::Board);
  Send(Actor_PlayerEnterMingGame{.MiningMapId = 1, .IsNew = true});
}

void GoToBag() {
  CloseWindow(Win_FirstItemGet);
  OpenWindow(Win_Bag);
}

void ShowRawStone() {
  OpenWindow(Win_ItemInfo, WinMsg::ShowItemInfo, kFirstRawStone);
}

// Steps 8 and 9 opened the bag and the item window, so both are closed here, once the next window
// is open.
void GoToAppraisal() {
  OpenWindow(Win_JianDing);
  CloseWindow(Win_ItemInfo);
  CloseWindow(Win_Bag);
}

void Appraise() {
  SendToWindow(Win_JianDing, WinMsg::ShowNewerJianDing, "0");
}

void GoToExchange() {
  OpenWindow(Win_Exchange);
  CloseWindow(Win_JianDing);
}

void ShowGemOffers() {
  SendToWindow(Win_Exchange, WinMsg::ExchangeChangePage, "2");
}

void ExchangeGem() {
  Send(Actor_ExchangeItem{.ExchangeId = kOfferForFirstGem, .ExchangeNum = 1, .Type = kGemOffers});
}

void ShowCashOffers() {
  SendToWindow(Win_Exchange, WinMsg::ExchangeChangePage, "3");
}

void ShowAccountBinding() {
  SendToWindow(Win_Exchange, WinMsg::ExchangeSetAlipay, "3");
}

void ShowPickaxes() {
  OpenWindow(Win_Weapon);
}

// The overlay takes the tap in place of the button, so the click is played here.
void StartAutoPick() {
  PlayClick();
  Publish(Msg::C2C_MiningAutoPickStateChange, true);
}

// In the order in which a player meets them.
constexpr GuideStep kSteps[] = {
    {.number = 1, .needsHole = false, .next = 2},
    {.number = 2, .needsHole = false, .next = 3},
    {.number = 3, .action = &ShowStages, .next = 4},
    {.number = 4, .action = &EnterFirstStage},
    {.number = 5, .digs = 8},
    {.number = 100, .next = 101, .takes = 8},
    {.number = 101, .digs = 9},
    {.number = 102, .next = 103, .takes = 9},
    {.number = 103, .digs = 14},
    {.number = 6, .takes = 14},
    {.number = 7, .needsHole = false, .next = 8},
    {.number = 8, .action = &GoToBag},
    {.number = 9, .action = &ShowRawStone},
    {.number = 10, .action = &GoToAppraisal},
    {.number = 11, .action = &Appraise},
    {.number = 12, .action = &GoToExchange},
    {.number = 13, .needsHole = false, .next = 14},
    {.number = 14, .action = &ShowGemOffers},
    {.number = 15, .action = &ExchangeGem},
    {.number = 16, .action = &ShowCashOffers},
    {.number = 17, .action = &ShowAccountBinding},
    {.number = 104, .needsHole = false, .next = 105},
    {.number = 105, .needsHole = false},
    {.number = 106, .action = &ShowPickaxes},
    {.number = 107, .action = &StartAutoPick},
};

}  // namespace

// A linear search, because the table is not sorted by number. The result points into a constant
// that lives as long as the program, so it may be kept.
const GuideStep* FindGuideStep(int number) {
  const GuideStep* step = std::ranges::find(kSteps, number, &GuideStep::number);
  return step == std::end(kSteps) ? nullptr : step;
}

}  // namespace ZoHotfix
