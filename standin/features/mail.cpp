// The mailbox, which starts with a letter of welcome.

#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

struct Mailbox {
  explicit Mailbox(const Player& player)
      : mails{{.MailId = 1,
               .SendName = "星际指挥部",
               .Title = "欢迎加入舰队",
               .Description = "飞行员，这是为你准备的补给。祝你旗开得胜！",
               .Gold = 20'000,
               .Time = player.Game().DateText(),
               .ItemRewards = Items({{kFreezeCard, 2}})}} {}

  std::vector<ProtoUserMail> mails;
};

Actor_GetUserMail SendMail(Player& player) {
  return {.Mails = player.State<Mailbox>().mails};
}

}  // namespace

void AddMail(GameServer& server) {
  server.On<Actor_GetUserMail>(&SendMail);
}

}  // namespace Server
