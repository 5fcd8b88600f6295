/*
 * Runs the monster of one board cell, from its revealed record to its death or flight. Each blow
 * looks that record up again in the mining game model, is sent to the server, and lowers the local
 * count at once, without waiting for an answer. A count of zero leads to Escape, while Die plays
 * the knock-out. Both end in Remove, which clears the nodes that the cell's next monster will use
 * again.
 */
#include "lobby/windows/board_monster.h"

#include "activities/model/novice_component.h"
#include "engine/motion/tween.h"
#include "engine/random.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_rules.h"
#include "proto/game/mining.h"

namespace ZoHotfix {
namespace {

constexpr int kGuideStepsOfMonster[] = {104, 105};
constexpr Color kHurt{1, 0, 0};
constexpr double kEscapeSeconds = 1;
constexpr double kKnockOutGrowSeconds = 1;
constexpr double kKnockOutHoldSeconds = 0.5;
constexpr double kSecondsLyingDead = 1;

}  // namespace

void BoardMonster::Init() {
  OnSilentTap(Find<Button>("Button"), &BoardMonster::Hit);
}

// ItemNum is the full count of hits, kept in maxNum so that the bar can show a share of it. With
// auto-pick on, the first blow falls here, without a tap.
void BoardMonster::OnMiningMonsterLogic(const MiningGameData& cell, bool isUpdate) {
  for (const int step : kGuideStepsOfMonster) {
    NoviceComponent::Instance()->SetStepTargetAndAction(step, Transform().Parent());
  }
  OpenWindow(WinEnum::Win_PopoutInfo, isUpdate ? WinMsg::ShowNewMonster : WinMsg::SetMonsterData,
             cell);
  Transform().Show();
  ShowMonsterModel(figure->GetNode(), cell.ItemId);
  figure->GetNode().SetScale(MonsterScale(cell.ItemId));
  figure->Play("idle", Loop::Forever);
  maxNum = cell.ItemNum;
  ShowHitsLeft(maxNum);
  if (MiningGameComponent::Instance()->IsAutoPick()) {
    Hit();
  }
}

void BoardMonster::Remove() {
  Tween::KillAll(Transform());
  figure->Reset();
  chui.Hide();
  knockOut.Hide();
  Transform().Hide();
}

// Read afresh at each call, because the cell may have been emptied between two blows or while an
// animation played.
Optional<MiningGameData> BoardMonster::LivingRecord() const {
  Optional<MiningGameData> cell = MiningGameComponent::Instance()->CellAt(position);
  const bool isAlive =
      cell && cell->State == CellState::Revealed && cell->ItemType == CellContent::Monster;
  return isAlive ? cell : Optional<MiningGameData>();
}

void BoardMonster::Hit() {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  const Optional<MiningGameData> cell = LivingRecord();
  if (!cell) {
    Transform().Hide();
    game->StopHittingMonster();
    return;
  }
  if (!CheckEnergyForBlow()) {
    return;
  }
  BoardEffects::SwingPickaxe(chui);
  PlaySound("killmonster");
  BoardEffects::Flash(figure->GetNode().Find<Image>("Rig/Body"), kHurt);
  // The id comes from the record read before HitMonster, which empties the cell at the last blow.
  Send(Actor_MiningGameKillMonsterAction{.ObjectId = cell->ObjectId});
  UpdateRedPacktetProgress();

  const int64_t hitsLeft = game->HitMonster(position);
  ShowHitsLeft(hitsLeft);
  effects->FlyTo(Transform().WorldPosition(), "<color=red><b>-1</b></color>");
  if (hitsLeft == 0) {
    Escape();
  } else {
    figure->Play(Format("hit_{0}", Random::Range(1, 3)), Loop::Once)
        .OnComplete(this, &BoardMonster::Recover);
  }
}

// With maxNum 4 and 3 hits left, the label reads 3 and the bar stands at 0.75. At zero the label
// is blank.
void BoardMonster::ShowHitsLeft(int64_t hits) {
  count->SetText(hits > 0 ? ToText(hits) : "");
  bar->SetValue(ShareOf(hits, maxNum));
}

void BoardMonster::Recover() {
  figure->Play("idle", Loop::Forever);
  if (!LivingRecord()) {
    Transform().Hide();
  }
}

// The model has emptied the cell already.
void BoardMonster::Escape() {
  PlaySound("run");
  figure->Play("run", Loop::Forever);
  Tween::Opacity(figure->GetNode(), 0, kEscapeSeconds)
      .Eased(Ease::Linear)
      .OnComplete(this, &BoardMonster::Remove);
  effects->ShowInfo(figure->GetNode().WorldPosition(), "<color=red>溜了溜了！</color>");
  effects->ShowEscapeNotice();
}

// The two parts run side by side. The sign grows for 1 second and stays for 0.5, while the second
// of lying dead starts only when the "die" animation ends. Remove hides the sign too, should it
// come first.
void BoardMonster::Die() {
  knockOut.SetScale(0);
  knockOut.Show();
  Sequence(knockOut)
      .Then(Tween::Scale(knockOut, 1, kKnockOutGrowSeconds).Eased(Ease::InOutExpo))
      .Wait(kKnockOutHoldSeconds)
      .Call(this, [this] { knockOut.Hide(); });
  figure->Play("die", Loop::Once).OnComplete(this, [this] {
    Sequence(Transform()).Wait(kSecondsLyingDead).Call(this, &BoardMonster::Remove);
  });
}

}  // namespace ZoHotfix
