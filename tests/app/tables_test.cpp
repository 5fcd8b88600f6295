// The game's tables taken together, as the start puts them on the scenes.
#include "core/components/game.h"
#include "game_support/game_test.h"
#include "net/messages/message_class.h"
#include "net/messages/message_dispatcher_component.h"
#include "proto/messages.h"

namespace ZoHotfix {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;

using Tables = Testing::GameTest;

// A push that a feature takes through OnPush must not have a row of the push table as well.
TEST_F(Tables, EveryGamePushHasOneHandlerButTheTwoThatHaveTwo) {
  const auto dispatcher = Game::Scene()->GetComponent<MessageDispatcherComponent>();
  std::map<int, size_t> unusual;
  for (const MessageClass& type : MessageClass::All()) {
    const size_t count = dispatcher->CountHandlers(type.opcode);
    if ((type.opcode / 1000 == 17 || type.opcode / 1000 == 21) && count != 1) {
      unusual[type.opcode] = count;
    }
  }
  const auto none = [](int opcode) { return Pair(opcode, 0); };
  EXPECT_THAT(unusual, UnorderedElementsAre(Pair(Actor_YaoQianShuReward::kOpcode, 2),
                                            // the first monsters also begin the monster-hero mode
                                            Pair(Actor_GameStartMonster_Ntt::kOpcode, 2),
                                            // calls, answered through their awaiting request
                                            none(17006), none(17007), none(17008), none(17009),
                                            none(21001), none(21002),
                                            // never pushed
                                            none(17061), none(17062), none(17066), none(17076),
                                            none(17100), none(17102), none(17115), none(17116)));
}

}  // namespace
}  // namespace ZoHotfix
