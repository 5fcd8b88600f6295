#include "standin/features/features.h"

namespace Server {

// Listeners to an event hear it in this order.
void AddAllFeatures(GameServer& server) {
  // The account and the lobby.
  AddLogin(server);
  AddLobby(server);
  AddRealName(server);
  AddMarquee(server);
  AddWebPages(server);

  // The battle.
  AddWeapons(server);
  AddBatteries(server);
  AddBattle(server);
  AddWaves(server);
  AddBosses(server);
  AddBonusPlanes(server);
  AddCornucopia(server);
  AddSkills(server);
  AddUnlockProgress(server);
  AddRelief(server);
  AddPartner(server);
  // After the skills, whose cards it takes over.
  AddMonsters(server);

  // The cave, the bag and the exchange.
  AddMining(server);
  AddBag(server);
  AddExchange(server);
  AddRedPackets(server);

  // Payment and the player's panels.
  AddCharge(server);
  AddOrders(server);
  AddMail(server);
  AddRanks(server);
  AddTasks(server);

  // Welfare and promotions.
  AddOnlineRewards(server);
  AddFirstCharge(server);
  AddSignIn(server);
  AddFortuneCat(server);
  AddPiggyBank(server);
  AddTimeCards(server);
  AddConsecutivePacks(server);
  AddRebate(server);
  AddRolledOffer(server);
  AddChargeMines(server);
  AddCardCollection(server);
  AddSkins(server);
  AddLuckyDraw(server);

  // Activities.
  AddNewUserActivity(server);
  AddSpaceWar(server);
  AddDrawGame(server);
  AddHolidayExchange(server);
  AddMines(server);
}

}  // namespace Server
