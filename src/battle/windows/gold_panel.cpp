/*
 * Keeps the two counters current and writes the winnings log from two sources. A kill's verdict
 * shifts the displayed texts down and adds its line on top. A bonus game's payout arrives as
 * ShowScore, goes into GoldLog and redraws every line from there. Reset fills the counters from
 * the bag, after which the update messages carry them on.
 */
#include "battle/windows/gold_panel.h"

#include "account/model/bag_component.h"
#include "battle/field/field_ids.h"
#include "proto/game/battle.h"
#include "proto/game/player.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

constexpr int kDecimals = 2;
constexpr int64_t kFirstShortenedOnEntry = 10'000'000;
constexpr std::string_view kKillPrefix = "<color=#ffffff>击落敌机</color>金币+";

struct SkinSkill {
  int skinId;
  std::string_view name;
};
constexpr SkinSkill kSkinSkills[] = {{1001, "信仰之光"}, {1002, "凤舞九天"}, {1003, "死灵射线"}};

// Its gold is logged when its game pays out.
bool LeadsToBonusGame(int64_t planeId) {
  return PlaneIds::kBonusPlanes.Contains(planeId) && planeId != PlaneIds::kGoldOrb;
}

}  // namespace

void GoldPanel::RegisterActions() {
  Handle(WinMsg::ShowScore, &GoldPanel::showScore);
}

void GoldPanel::Init() {
  for (size_t line = 0; line < kLineCount; ++line) {
    // The scene numbers its lines from 1 and the array from 0, so index 0 is GameInfo/1/Sum.
    GameInfo[line] = Find<Text>(Format("GameInfo/{0}/Sum", line + 1));
  }
  Listen(&GoldPanel::OnVerdict);
  Listen(Msg::UpdateGold, [this](const Actor_UpdateUserGold& update) {
    textCoin->SetText(WanOrYi(update.AllGold, kDecimals));
  });
  Listen(Msg::UpdateRedDiamond, [this](const Actor_UpdateUserRedDiamond& update) {
    textRedDiamond->SetText(WanOrYi(update.AllRedDiamond, kDecimals));
  });
}

void GoldPanel::Reset() {
  const Ref<BagComponent> bag = BagComponent::Instance();
  textCoin->SetText(
      FixedWan(bag->GetItemNumByItemId(ItemIdType::Gold), kDecimals, kFirstShortenedOnEntry));
  textRedDiamond->SetText(ToText(bag->GetItemNumByItemId(ItemIdType::RedJewel)));
  FlyingComponent::Instance()->CoinTrans = textCoin->GetNode();
}

void GoldPanel::ClearLog() {
  GoldLog = {};
  for (const Ref<Text>& line : GameInfo) {
    line->SetText("");
  }
}

void GoldPanel::OnVerdict(const Actor_AttackMonster& verdict) {
  if (LeadsToBonusGame(verdict.MonsterId) || verdict.Error != 0 || verdict.Gold < 1) {
    return;
  }
  AddLine(kKillPrefix, verdict.Gold);
  // Added after the kill's line, the skin's bonus ends up above it. A skin that the table lacks
  // gets no line.
  const auto* skill = std::ranges::find(kSkinSkills, verdict.SkinId, &SkinSkill::skinId);
  if (verdict.SkinGold >= 1 && skill != std::end(kSkinSkills)) {
    AddLine(Format("触发<color=#ffffff>【{0}】</color>金币+", skill->name), verdict.SkinGold);
  }
}

void GoldPanel::AddLine(std::string_view prefix, int64_t gold) {
  // Runs from the bottom up because each line takes the text of the one above. From the top down,
  // the first text would be copied into all the lines.
  for (size_t line = kLineCount - 1; line > 0; --line) {
    GameInfo[line]->SetText(GameInfo[line - 1]->GetText());
  }
  GameInfo[0]->SetText(Format("{0}{1}", prefix, gold));
}

void GoldPanel::showScore(const std::string& amount) {
  std::shift_right(GoldLog.begin(), GoldLog.end(), 1);
  GoldLog[0] = ParseLong(amount).value_or(0);
  for (size_t line = 0; line < kLineCount; ++line) {
    // A zero below the top is taken for an unused entry, while the top line is written even for 0.
    // After payouts of 300 and then 500, the lines read 500, 300 and three blanks.
    const bool isBlank = line > 0 && GoldLog[line] == 0;
    GameInfo[line]->SetText(isBlank ? "" : Format("{0}{1}", kKillPrefix, GoldLog[line]));
  }
}

}  // namespace ZoHotfix
