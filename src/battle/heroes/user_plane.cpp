/*
 * Clones the player's own plane onto the canvas, hidden, and looks at its node for as long as that
 * exists, sending the position whenever it has moved far enough.
 */
#include "battle/heroes/user_plane.h"

#include "account/model/user_component.h"
#include "net/hotfix/gate.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsBetweenLooks = 0.1;
constexpr float kLeastMove = 0.01f;

}  // namespace

void UserPlaneConponent::Awake() {
  BecomeInstance();
  UserPlaneGo = KwResources::Load<Node>("Templates/Hero/UserPlane").Clone(ViewObject);
  UserPlaneGo.SetLocalPosition(ToCanvas(currentPosition));
  UserPlaneGo.Hide();
  Engine::Start(ReportMoves());
}

Routine UserPlaneConponent::ReportMoves() {
  while (UserPlaneGo) {
    if (UserComponent::Instance()->PlayerTotalCount > 1) {
      ReportIfMoved();
    }
    co_await Seconds(kSecondsBetweenLooks);
  }
}

void UserPlaneConponent::ReportIfMoved() {
  const Vec2 position = ToWorld(UserPlaneGo.LocalPosition());
  const Vec2 move = position - currentPosition;
  // Measured from the last reported position, not the last look, so slow drift adds up: with steps
  // of 0.004, the third makes 0.012 and is sent.
  if (std::abs(move.x) >= kLeastMove || std::abs(move.y) >= kLeastMove) {
    currentPosition = position;
    Send(Actor_AyncLocation{.LocationX = position.x, .LocationY = position.y});
  }
}

}  // namespace ZoHotfix
