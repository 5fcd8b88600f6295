/*
 * Asks the player at an open door where to go and carries out the answer. On a treasure map the
 * answer leads back to the stage or to town; elsewhere ChangeNextStage darkens the screen and asks
 * the server for the next layer. The zoomed copy of the door doubles as the mark that a change has
 * begun.
 */
#include "lobby/windows/board_exit.h"

#include "engine/motion/tween.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_travel.h"
#include "proto/game/mining.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

constexpr double kFadeSeconds = 1;
constexpr float kDoorScaleAtStart = 1.5f;
constexpr float kDoorScaleAtEnd = 10;

void AskForNextLayer() {
  Send(Actor_PlayerEnterMingGame{.MiningMapId = MiningGameComponent::Instance()->CurrentMapId()});
}

void ReturnToStage() {
  CaveTravel::ContinueStage(MiningGameComponent::Instance()->LastJoinCustomMapId());
}

}  // namespace

// The treasure map is tested first, so automatic digging gets its timed question only in a normal
// stage.
void BoardExit::AskAtDoor(Node door) {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  const Ref<FlyingComponent> dialogs = FlyingComponent::Instance();
  const Action goDeeper = Own(&BoardExit::ChangeNextStage, door);
  if (game->IsOnTreasureMap() && game->IsInGame()) {
    dialogs->ShowQuestion("是否结束挖宝返回地图继续探索？", &ReturnToStage);
  } else if (game->IsOnTreasureMap()) {
    dialogs->ShowQuestion("是否结束挖宝返回城镇？", &CaveTravel::LeaveForTown);
  } else if (game->IsAutoPick()) {
    dialogs->ShowDelayQuestion("是否进入下一层？\n5秒后自动进入", goDeeper);
  } else {
    dialogs->ShowQuestion("是否进入下一层？", goDeeper);
  }
}

// The next layer is asked for in the dark, and is there when the light comes back.
void BoardExit::ChangeNextStage(Node door) {
  // A second answer during the zoom, or one given after the door has gone, does nothing.
  if (zoomedDoor || !door.IsActive()) {
    return;
  }
  // Clears a curtain still brightening from the change before: the zoom ends after 1 second, the
  // curtain after 2.
  Cancel();
  PlaySound("chuansuo", 1);
  ZoomInto(door);
  Sequence(curtain->GetNode())
      .Then(Tween::Fade(curtain, 1, kFadeSeconds).Eased(Ease::Linear))
      .Call(&AskForNextLayer)
      .Then(Tween::Fade(curtain, 0, kFadeSeconds).Eased(Ease::Linear));
}

void BoardExit::ZoomInto(Node door) {
  zoomedDoor = door.Clone(Transform());
  zoomedDoor.SetWorldPosition(door.WorldPosition());
  zoomedDoor.SetScale(kDoorScaleAtStart);
  Tween::MoveInWorld(zoomedDoor, {}, kFadeSeconds);
  Tween::Scale(zoomedDoor, kDoorScaleAtEnd, kFadeSeconds).OnComplete(this, [this] {
    zoomedDoor.Destroy();
  });
}

// Within the first second this also stops the request for the next layer. A killed fade would
// leave the screen half dark, so the curtain is cleared by hand.
void BoardExit::Cancel() {
  zoomedDoor.DestroyNow();
  Tween::KillAll(curtain->GetNode());
  curtain->color = kTransparent;
}

}  // namespace ZoHotfix
