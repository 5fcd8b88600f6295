/*
 * Keeps both planes on the field in step with their players. The own plane's position is polled
 * and sent to the server while the battle has more than one player; pushes about the other user
 * create, move, reskin and remove the second plane. Those pushes also set the flags by which the
 * OtherFire loop decides when and how the second plane shoots. Pushes about the own user are
 * ignored, except that the own user's leaving removes the second plane.
 */
#include "battle/field/player_component.h"

#include "account/model/user_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/field_ids.h"
#include "battle/field/fire_component.h"
#include "battle/field/own_player.h"
#include "battle/field/touch_fire_component.h"
#include "core/log.h"
#include "engine/physics/drag_to_move.h"
#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"
#include "proto/game/battle.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr Vec2 kStartPosition{0, -2.5f};
// In canvas units: the plane stays whole on the screen, and clear of the HUD's bottom bar.
constexpr Edges kDragMargin{.left = 60, .top = 90, .right = 60, .bottom = 220};
constexpr double kSecondsBetweenReports = 0.02;
constexpr float kLeastMoveReported = 0.01f;
constexpr double kPlayer2IdleSeconds = 1;
constexpr int kGoldenSkin = 1001;

struct Clips {
  std::string_view idle;
  std::string_view rage;
  std::string_view firing;
};
// The plain plane has one clip for both idle and firing, so those two states look the same.
constexpr Clips kPlainClips{"da3", "kai3", "da3"};
constexpr Clips kFineClips{"standby", "furious", "fire"};

bool IsFine(std::string_view skin) {
  return skin == "1001" || skin == "1002" || skin == "1003";
}

const Clips& ClipsOf(std::string_view skin) {
  return IsFine(skin) ? kFineClips : kPlainClips;
}

// Empty, and nothing changes, when the plane has no such skin.
Ref<Animator> ShowSkin(Node plane, const std::string& skin) {
  // For "1001" the child is "SkinAnim1001", and for "" it is "SkinAnim".
  const Node wanted = plane.TryFind("SkinAnim" + skin);
  if (!wanted) {
    return nullptr;
  }
  for (const Node child : plane.Children()) {
    // The "Name" child stays visible whatever the skin.
    child.SetActive(child == wanted || child.Name() == "Name");
  }
  return wanted.Get<Animator>();
}

}  // namespace

void PlayerComponent::Awake() {
  BecomeInstance();
  BindToBattle(ViewObject, {this, &PlayerComponent::OnBattleEnd});
  PlayerObj = KwResources::Load<Node>("Templates/Player/player1").Clone(ViewObject);
  PlayerObj.SetWorldPosition(kStartPosition);
  PlayerObj.Add<DragToMove>()->margin = kDragMargin;
  currentPosition = kStartPosition;
  // Fills PlayerAnim, which the looks below use unchecked, so it comes before the listeners and
  // routines.
  SetSkinId("");

  Listen(Msg::AutoAttackChange, this, &PlayerComponent::OnAutoAttackChange);
  ListenToPush(this, &PlayerComponent::OnUserInfo);
  ListenToPush(this, &PlayerComponent::OnLocation);
  ListenToPush(this, &PlayerComponent::OnSkill);
  Start(PlaneMove());
  Start(OtherFire());
}

void PlayerComponent::OnBattleEnd() {
  CalmPlayer2();
  RemovePlayer();
  PlayerObj.SetWorldPosition(kStartPosition);
  SetNormalAnimation();
}

// --- The own plane ---

void PlayerComponent::SetSkinId(const std::string& skin) {
  if (const Ref<Animator> animator = ShowSkin(PlayerObj, skin)) {
    // Set before SetNormalAnimation, which picks its clips by SkinId.
    SkinId = skin;
    PlayerAnim = animator;
    SetNormalAnimation();
  }
}

void PlayerComponent::SetNormalAnimation() {
  PlayerAnim->Play(ClipsOf(SkinId).idle, Loop::Forever);
}

void PlayerComponent::StartKuangBao() {
  PlayerAnim->Play(ClipsOf(SkinId).rage, Loop::Forever);
}

// Goes on to the firing clip, not the idle one. TouchFireComponent also calls this when a finger
// goes down outside rage, to begin the firing look.
void PlayerComponent::EndKuangBao() {
  PlayerAnim->Play(ClipsOf(SkinId).firing, Loop::Forever);
}

void PlayerComponent::StartEnter() {
  if (IsFine(SkinId)) {
    PlayerAnim->Play("admission", Loop::Once)
        .OnComplete(this, &PlayerComponent::SetNormalAnimation);
  }
}

void PlayerComponent::OnAutoAttackChange(bool isOn) {
  if (isOn && TouchFireComponent::Instance()->IsKuangBao) {
    StartKuangBao();
  } else if (isOn) {
    SetNormalAnimation();
  }
}

Routine PlayerComponent::PlaneMove() {
  while (true) {
    // The wait stands at the top so that `continue` passes through it; otherwise the loop would
    // spin without yielding.
    co_await Seconds(kSecondsBetweenReports);
    if (!IsInBattle() || UserComponent::Instance()->PlayerTotalCount <= 1) {
      continue;
    }
    const Vec2 moved = PlayerObj.WorldPosition() - currentPosition;
    // The larger shift of the two axes counts. A move of 0.006 is held back, but a second one the
    // same way makes 0.012 and is sent, since currentPosition changes only with a report.
    if (std::max(std::abs(moved.x), std::abs(moved.y)) >= kLeastMoveReported) {
      currentPosition = PlayerObj.WorldPosition();
      Log::Guarded([this] { ReportPosition(); });
    }
  }
}

void PlayerComponent::ReportPosition() const {
  const Vec2 position = PlayerObj.WorldPosition();
  Send(Actor_AyncLocation{.LocationX = position.x, .LocationY = position.y});
}

// --- The second player's ---

void PlayerComponent::OnUserInfo(const Actor_AyncUserInfo& push) {
  if (IsOwnUser(push.UserId)) {
    if (push.UserState == UserStates::kLeft) {
      RemovePlayer();
    }
    return;
  }
  switch (push.UserState) {
    case UserStates::kJoined:
      // Drops the firing and skill states left over from an earlier second player.
      CalmPlayer2();
      CreatePlayer(push.SkinId);
      // The newcomer has yet to learn where this plane is.
      ReportPosition();
      break;
    case UserStates::kLeft:
      CalmPlayer2();
      RemovePlayer();
      break;
    case UserStates::kFiring:
    case UserStates::kNotFiring:
      Player2Fire = push.UserState == UserStates::kFiring;
      break;
    case UserStates::kChangedSkin:
      CreatePlayer(push.SkinId);
      break;
    default:
      break;
  }
}

void PlayerComponent::OnLocation(const Actor_AyncLocation& push) {
  // Locations that come before the second plane exists are dropped.
  if (PlayerObj2 && !IsOwnUser(push.UserId)) {
    PlayerObj2.SetWorldPosition({push.LocationX, push.LocationY});
  }
}

void PlayerComponent::OnSkill(const Actor_AyncSkill& push) {
  if (IsOwnUser(push.UserId)) {
    return;
  }
  const bool isStart = push.SkillState == SkillStates::kStarted;
  if (push.SkillId == SkillIds::kSalvo) {
    Player2IsQiShe = isStart;
  } else if (push.SkillId == SkillIds::kRage) {
    // Kept even while there is no animator, because OtherFire takes its pace from it.
    Player2IsKuangBao = isStart;
    const Clips& clips = Player2SkinId == kGoldenSkin ? kFineClips : kPlainClips;
    if (PlayerAnim2) {
      PlayerAnim2->Play(isStart ? clips.rage : clips.firing, Loop::Forever);
    }
  }
  Log::Error("AyncSkill = {0} {1} {2} {3}", push.UserId, push.SkillId, push.SkillState, push.Dealy);
}

// Serves a newcomer and a change of skin alike. An existing node is reused, and either way the
// plane goes back to the start position until the next location push.
void PlayerComponent::CreatePlayer(int skinId) {
  if (!PlayerObj2) {
    PlayerObj2 = KwResources::Load<Node>("Templates/Player/player2").Clone(ViewObject);
  }
  PlayerObj2.SetWorldPosition(kStartPosition);
  PlayerObj2.Show();
  Player2SkinId = skinId;
  // Skin 0 is the plain plane, whose name is ""; 1001 becomes "1001".
  SetOtherSkinId(skinId == 0 ? "" : std::to_string(skinId));
}

void PlayerComponent::SetOtherSkinId(const std::string& skin) {
  Log::Error("skin={0}", skin);
  if (const Ref<Animator> animator = ShowSkin(PlayerObj2, skin)) {
    PlayerAnim2 = animator;
    PlayerAnim2->Play(ClipsOf(skin).idle, Loop::Forever);
  }
}

void PlayerComponent::RemovePlayer() {
  // The member is emptied before the node is destroyed, so the checks on PlayerObj2 see no plane
  // from here on.
  std::exchange(PlayerObj2, {}).Destroy();
  PlayerAnim2 = nullptr;
}

void PlayerComponent::CalmPlayer2() {
  Player2Fire = Player2IsKuangBao = Player2IsQiShe = false;
}

Routine PlayerComponent::OtherFire() {
  while (true) {
    if (PlayerObj2 && Player2Fire) {
      Log::Guarded([this] { FireComponent::Instance()->Fire(0, PlayerObj2, Player2IsQiShe); });
      // The pace is read again after each shot, so a change of rage counts from the next wait: 0.1
      // s in rage, 0.2 s otherwise.
      co_await Seconds(SecondsBetweenShots(Player2IsKuangBao));
    } else {
      // The flags are looked at once a second while idle, so the first shot may come up to a
      // second after the push.
      co_await Seconds(kPlayer2IdleSeconds);
    }
  }
}

}  // namespace ZoHotfix
