/*
 * Tests the mining model without its board: messages are published on the bus as if the server had
 * sent them, methods are called directly, and cells and targets are read back. Deal has to come
 * first, since the targets are drawn from the cells it provides. A target position of 0 means that
 * there is none.
 */
#include <set>

#include "core/bus/bus.h"
#include "game_support/game_test.h"
#include "lobby/model/mining_game_component.h"
#include "proto/game/mining.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;

class MiningModelTest : public Testing::GameTest {
 protected:
  static Ref<MiningGameComponent> Model() { return MiningGameComponent::Instance(); }

  // Replaces the whole board and does not merge into the old one. Fields left out make an unopened
  // plain block with no blows on it.
  static void Deal(std::vector<MiningGameData> cells) {
    Publish(Msg::NewMiningGameData,
            Actor_NewMiningGameData{.MiningGameDataList = std::move(cells), .Layer = 4});
  }
};

TEST_F(MiningModelTest, ListenersFindTheModelUpToDate) {
  Deal({{.Position = 3},
        {.Position = 5,
         .State = CellState::Revealed,
         .ItemType = CellContent::Monster,
         .ItemNum = 2}});
  Model()->StartMagicPotion(30);
  // Needs the potion started first. The draw can fall on 3 alone, because cell 5 is already open.
  Model()->SetFocusPostion();
  Model()->HitMonster(5);
  ASSERT_EQ(Model()->PotionFocusPostion(), 3);
  ASSERT_EQ(Model()->ClickMonsterPostion(), 5);
  std::vector<int> seen;
  // Reads the model inside the callback, so it has to be updated before it announces the change.
  // The new board must bring layer 4 and find the potion's time and both targets from the old one
  // back at 0.
  Listen(Msg::C2C_NewMiningGameData, [&seen] {
    seen = {Model()->Layer(), Model()->MoFaPotionLeftTime(), Model()->PotionFocusPostion(),
            Model()->ClickMonsterPostion()};
  });
  Listen(Msg::C2C_MiningGameDataUpdate,
         [&seen](const MiningGameData& cell) { seen = {Model()->CellAt(cell.Position)->State}; });

  Deal({{.Position = 1}, {.Position = 2}});
  EXPECT_THAT(seen, ElementsAre(4, 0, 0, 0));
  Publish(Msg::MiningGameDataUpdate,
          Actor_MiningGameDataUpdate{.UpdateMiningGameData =
                                         MiningGameData{.Position = 1, .State = CellState::Empty}});
  EXPECT_THAT(seen, ElementsAre(CellState::Empty));
  // An update changes its cell in place, so the board still has two.
  EXPECT_EQ(Model()->MiningGameDatas().size(), 2);
}

TEST_F(MiningModelTest, OfTheRefusalsOnlyADigsReachesTheBoard) {
  std::vector<Msg> heard;
  for (const Msg key :
       {Msg::C2C_MiningGameAction, Msg::C2C_MiningGameReward, Msg::C2C_MiningGameKillMonster}) {
    Listen(key, [&heard, key] { heard.push_back(key); });
  }
  Publish(Msg::MiningGameAction, Actor_MiningGameAction{.Error = 1});
  Publish(Msg::MiningGameReward, Actor_MiningGameGetReward{.Error = 1, .Message = "背包已满"});
  EXPECT_EQ(TextOf("FlyingTextItem/Text"), "背包已满");
  Publish(Msg::MiningGameKillMonster, Actor_MiningGameKillMonsterAction{.Error = 1});
  // The board must hear of a refused dig to stop digging. The other two refusals go no further
  // than the model, and the reward's text is shown as a tip.
  EXPECT_THAT(heard, ElementsAre(Msg::C2C_MiningGameAction));
}

TEST_F(MiningModelTest, TheTwoTargetsAreDifferentPlainBlocks) {
  Deal({{.Position = 1},
        {.Position = 2},
        {.Position = 3, .State = CellState::Revealed},
        {.Position = 4, .ItemType = CellContent::Door}});
  std::set<int> drawn;
  // Repeated because the draw varies: over thirty rounds both plain blocks should come up, while
  // the open cell and the door must not.
  for (int i = 0; i < 30; ++i) {
    Model()->SetAutoPickPostion();
    Model()->SetFocusPostion();
    drawn.insert(Model()->AutoPickPostion());
  }
  EXPECT_THAT(drawn, ElementsAre(1, 2));
  EXPECT_EQ(Model()->PotionFocusPostion(), 0) << "without the potion";

  Model()->StartMagicPotion(9);
  Model()->SetFocusPostion();
  // Drawn in the opposite order to the loop above, so this target too has to avoid one already
  // taken. With two blocks to choose from, the pair must be both.
  Model()->SetAutoPickPostion();
  EXPECT_EQ((std::set{Model()->AutoPickPostion(), Model()->PotionFocusPostion()}), drawn);

  Publish(Msg::C2C_MiningAutoPickStateChange, false);
  // Positions are not negative, so a sum of 0 means that both are cleared.
  EXPECT_EQ(Model()->AutoPickPostion() + Model()->PotionFocusPostion(), 0);
}

TEST_F(MiningModelTest, ABlowByHandMakesTheBlockTheOneToDigOn) {
  Deal({{.Position = 1, .Count = 4}, {.Position = 2}});
  // Returns the count after the blow, 4 and 1 making 5. The second argument tells whether the blow
  // came by hand.
  EXPECT_EQ(Model()->StrikeBlock(1, false), 5);
  EXPECT_EQ(Model()->ClickPostion(), 0) << "automatic digging's own blow";
  Model()->SwitchAutoPick(true);
  EXPECT_EQ(Model()->StrikeBlock(2, true), 1);
  EXPECT_EQ(Model()->ClickPostion(), 2);
  // With automatic digging on, a blow by hand moves its target as well, so it carries on at the
  // block the player chose.
  EXPECT_EQ(Model()->AutoPickPostion(), 2);
  EXPECT_EQ(Model()->CellAt(1)->Count, 5);
}

TEST_F(MiningModelTest, AMonsterThatRunsOutOfHitsLeavesItsCellEmpty) {
  Deal({{.Position = 2,
         .State = CellState::Revealed,
         .ItemType = CellContent::Monster,
         .ItemId = 7,
         .ItemNum = 2}});
  // ItemNum holds the hits left, and the result is what remains after this one.
  EXPECT_EQ(Model()->HitMonster(2), 1);
  EXPECT_EQ(Model()->ClickMonsterPostion(), 2);
  EXPECT_EQ(Model()->CellAt(2)->State, CellState::Revealed);
  EXPECT_EQ(Model()->HitMonster(2), 0);
  EXPECT_EQ(Model()->ClickMonsterPostion(), 0) << "automatic digging hits it no more";
  const MiningGameData cell = *Model()->CellAt(2);
  // The last hit wipes type and item along with the state, so nothing of the monster is left to be
  // shown or hit.
  EXPECT_EQ(cell.State, CellState::Empty);
  EXPECT_EQ(cell.ItemType, CellContent::Nothing);
  EXPECT_EQ(cell.ItemId, 0);
}

TEST_F(MiningModelTest, OnlyTheMagicPotionsEndClearsTheSecondTarget) {
  Deal({{.Position = 7}});
  Model()->StartStrengthPotion(1);
  Model()->StartMagicPotion(3);
  Model()->SetFocusPostion();
  ASSERT_EQ(Model()->PotionFocusPostion(), 7);
  // Past the strength potion's one second and short of the magic potion's three. The further
  // second below ends the latter, and the target goes with it.
  Wait(2.2);
  EXPECT_EQ(Model()->LiLiangPotionLeftTime(), 0);
  EXPECT_EQ(Model()->PotionFocusPostion(), 7);
  Wait(1);
  EXPECT_EQ(Model()->MoFaPotionLeftTime(), 0);
  EXPECT_EQ(Model()->PotionFocusPostion(), 0);
}

}  // namespace
}  // namespace ZoHotfix
