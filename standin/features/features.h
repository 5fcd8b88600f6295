// The features, one file each. A new one is a line here and a line in features.cpp.
// The features do not include this, so adding one does not rebuild the others.
#pragma once

#include "standin/game/game_server.h"

namespace Server {

void AddAllFeatures(GameServer& server);

// The account and the lobby.
void AddLogin(GameServer& server);
void AddLobby(GameServer& server);
void AddRealName(GameServer& server);
void AddMarquee(GameServer& server);
void AddWebPages(GameServer& server);

// The battle.
void AddWeapons(GameServer& server);
void AddBatteries(GameServer& server);
void AddBattle(GameServer& server);
void AddMonsters(GameServer& server);
void AddWaves(GameServer& server);
void AddBosses(GameServer& server);
void AddBonusPlanes(GameServer& server);
void AddCornucopia(GameServer& server);
void AddSkills(GameServer& server);
void AddUnlockProgress(GameServer& server);
void AddRelief(GameServer& server);
void AddPartner(GameServer& server);

// The cave, the bag and the exchange.
void AddMining(GameServer& server);
void AddBag(GameServer& server);
void AddExchange(GameServer& server);
void AddRedPackets(GameServer& server);

// Payment and the player's panels.
void AddCharge(GameServer& server);
void AddOrders(GameServer& server);
void AddMail(GameServer& server);
void AddRanks(GameServer& server);
void AddTasks(GameServer& server);

// Welfare and promotions.
void AddOnlineRewards(GameServer& server);
void AddFirstCharge(GameServer& server);
void AddSignIn(GameServer& server);
void AddFortuneCat(GameServer& server);
void AddPiggyBank(GameServer& server);
void AddTimeCards(GameServer& server);
void AddConsecutivePacks(GameServer& server);
void AddRebate(GameServer& server);
void AddRolledOffer(GameServer& server);
void AddChargeMines(GameServer& server);
void AddCardCollection(GameServer& server);
void AddSkins(GameServer& server);
void AddLuckyDraw(GameServer& server);

// Activities.
void AddNewUserActivity(GameServer& server);
void AddSpaceWar(GameServer& server);
void AddDrawGame(GameServer& server);
void AddHolidayExchange(GameServer& server);
void AddMines(GameServer& server);

}  // namespace Server
