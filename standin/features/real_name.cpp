// Real-name verification. Any 18-character number passes; its year of birth sets the age.

#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr size_t kNumberLength = 18;
constexpr size_t kBirthYearAt = 6;
constexpr size_t kYearDigits = 4;

Actor_SetRealName_NTT Verify(Player& player, const Actor_SetRealName_NTT& request) {
  const std::string& number = request.Number;
  // The last character is a check digit, which may be an X.
  const bool isNumber =
      number.size() == kNumberLength && number.find_first_not_of("0123456789") >= kNumberLength - 1;
  Require(isNumber && !request.Name.empty(), "身份信息有误");
  const int thisYear = std::stoi(player.Game().DateText());
  const int age = thisYear - std::stoi(number.substr(kBirthYearAt, kYearDigits));
  Require(age >= 0, "身份信息有误");
  player.profile.IsRealName = true;
  player.profile.Level = age;
  return {};
}

}  // namespace

void AddRealName(GameServer& server) {
  server.On<Actor_SetRealName_NTT>(&Verify);
}

}  // namespace Server
