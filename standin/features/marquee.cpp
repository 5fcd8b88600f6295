// Now and then the world hears of another pilot's luck.

#include <fmt/format.h>

#include "proto/game/player.h"
#include "standin/catalogue/pilots.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kSecondsBetweenLines = 45;

// Each line needs its two places in this order, the name and then the amount. The line is chosen
// at run time, so the compiler does not check them.
constexpr const char* kNews[] = {
    "恭喜{}击落首领战机，获得{}万金币！",
    "{}在矿洞深处挖到宝藏，价值{}万金币！",
    "{}摇动摇钱树，{}万金币落入囊中！",
    "{}的聚宝盆大丰收，赢得{}万金币！",
};

void TellNews(Player& player) {
  Chance& luck = player.Game().Luck();
  // Between includes both ends, hence the minus one.
  const User pilot = Pilot(player.Game(), luck.Between(0, kPilotCount - 1));
  const std::string name = "<color=#FFC845>" + pilot.NickName + "</color>";
  const char* news = luck.Pick(kNews);
  player.Push(
      Actor_GlobalMessage{.UserId = pilot.UserId,
                          .Info = fmt::format(fmt::runtime(news), name, luck.Between(20, 888))});
}

}  // namespace

void AddMarquee(GameServer& server) {
  // The timer belongs to the player, so each one hears news of their own choosing by chance.
  server.When<LoggedIn>([](Player& player) { player.Every(kSecondsBetweenLines, &TellNews); });
}

}  // namespace Server
