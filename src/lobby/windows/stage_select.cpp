/*
 * Shows the cards of the cave's stages and lets the player into the open ones. Enter asks for the
 * stage info and publishes the view change, which this panel itself listens to. So the cards are
 * drawn at once from the player's pickaxes, while the head counts and the offer to continue follow
 * when the answer comes. Stages count from 1 and the arrays from 0, hence the "stage - 1" at each
 * lookup.
 */
#include "lobby/windows/stage_select.h"

#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_rules.h"
#include "lobby/windows/cave_travel.h"
#include "proto/game/mining.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

constexpr int kStageCount = MiningGameComponent::kStageCount;
// The pickaxe that opens each stage.
constexpr std::array<int64_t, kStageCount> kUnlockLevels{100, 4'000, 8'000, 30'000, 70'000};
constexpr int kGuideStepOfFirstStage = 4;

bool IsStageOpen(int stage) {
  const Optional<CannonMultipleInfo> best = MapHelper::CannonMultipleMaxUnloCkInfo();
  // With a best level of 8,000, stages 1 to 3 are open and stage 4, at 30,000, is not. Without a
  // best pickaxe the first threshold stands in for it, so stage 1 is still open.
  return (best ? best->Level : kUnlockLevels.front()) >= kUnlockLevels[stage - 1];
}

void ShowLock(Node lock, int64_t level) {
  // A level without a pickaxe entry gets the general text, as there is no name to put in.
  const Optional<CannonMultipleInfo> pickaxe = MapHelper::GetCannonMultipleInfoByLevel(level);
  ShowPicture(lock.Find<Image>("Icon"), PickaxePicture(level));
  lock.Find<Text>("Text")->SetText(pickaxe ? Format("获得【{0}】后解锁", pickaxe->Name)
                                           : "矿区尚未解锁");
}

void OfferToContinue(int stage, int layer) {
  // The layer serves the text only; ContinueStage is given just the stage.
  FlyingComponent::Instance()->ShowQuestion(
      Format("是否继续上次探险？\n[{0}  第{1}层]", MiningGameComponent::MapName[stage - 1], layer),
      [stage] {
        PlayClick();
        CaveTravel::ContinueStage(stage);
      });
}

}  // namespace

void StageSelect::Init() {
  NoviceComponent::Instance()->SetStepTargetAndAction(kGuideStepOfFirstStage, StageButton(1));
  OnTap(Find<Button>("BackButton"),
        [] { Publish(Msg::C2C_MiningGameStateChange, LobbyView::Hall); });
  Listen(Msg::C2C_MiningGameStateChange, &StageSelect::OnViewChange);
  Listen(&StageSelect::OnGetGameStageInfo);
}

void StageSelect::Enter() {
  Send(Actor_GetGameStageInfo{});
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::StageSelect);
}

void StageSelect::OnViewChange(const std::string& view) {
  if (view == LobbyView::StageSelect) {
    for (int stage = 1; stage <= kStageCount; ++stage) {
      ShowStage(stage);
    }
  }
}

void StageSelect::ShowStage(int stage) {
  const Node card = StageButton(stage);
  const bool isOpen = IsStageOpen(stage);
  card.Find("Lock").SetActive(!isOpen);
  if (isOpen) {
    // The card is wired on each showing, as a pickaxe won in the meantime can turn a locked stage
    // into an open one.
    OnTap(card.Get<Button>(), &CaveTravel::EnterStage, stage);
    return;
  }
  // An open stage does not get its Info here: OnGetGameStageInfo switches it on together with the
  // count.
  card.Find("Info").Hide();
  ShowLock(card.Find("Lock"), kUnlockLevels[stage - 1]);
  OnSilentTap(card.Get<Button>(), &ShowTips, "矿区尚未解锁！前往其他矿区获取解锁道具！");
}

void StageSelect::OnGetGameStageInfo(const Actor_GetGameStageInfo& info) {
  if (info.Error != 0) {
    return;
  }
  MiningGameComponent::Instance()->TakeStageInfo(info);
  // Bounded by the cards and by the list: three entries update stages 1 to 3 and leave the other
  // two as they were.
  for (int stage = 1; stage <= kStageCount && stage <= std::ssize(info.StagePersons); ++stage) {
    const int explorers = info.StagePersons[stage - 1];
    StageButton(stage).Find("Info").SetActive(IsStageOpen(stage));
    StageButton(stage).Find<Text>("Info/Text")->SetText(Format("{0}名勇士正在探险", explorers));
  }
  // A LastStage outside 1 to 5 brings no question, and so never reaches the lookup of the map
  // name.
  if (info.LastStage >= 1 && info.LastStage <= kStageCount) {
    OfferToContinue(info.LastStage, info.LastLayer);
  }
}

Node StageSelect::StageButton(int stage) const {
  return Find(Format("Stage{0}", stage));
}

}  // namespace ZoHotfix
