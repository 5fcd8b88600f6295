/*
 * Leads a new player through numbered steps: a shade covers the screen with a hole over the step's
 * target. A message picks the step and its page, FollowTarget keeps the hole on the target frame
 * by frame, and a tap on the page either digs, or closes the window, carries out the step and
 * shows the next.
 */
#include "activities/windows/window_novice.h"

#include "activities/model/novice_component.h"
#include "engine/input/input.h"
#include "lobby/model/mining_game_component.h"
#include "proto/game/mining.h"

namespace ZoHotfix {
namespace {

constexpr Color kShade{0.02f, 0.02f, 0.1f, 0.72f};
// From the hole's edge to the middle of the guide's speech, which leaves room for the hand.
constexpr float kTalkDistance = 250;
constexpr float kFurthestTalk = 510;

// On the side that has more room.
float TalkHeightFor(const Rect& hole) {
  // A hole from 100 to 200 has its centre above the middle, so the speech goes to 100 - 250 =
  // -150. One from -400 to -300 puts it at -50.
  const float y = hole.Center().y >= 0 ? hole.min.y - kTalkDistance : hole.max.y + kTalkDistance;
  return std::clamp(y, -kFurthestTalk, kFurthestTalk);
}

}  // namespace

void Window_Novice::RegisterActions() {
  Handle(WinMsg::Novice, &Window_Novice::NoviceMessage);
}

void Window_Novice::Init() {
  const Node shade = Node::Create("Mask", Transform());
  shade.SetSize(kCanvasSize);
  shade.SendToBack();
  mask = shade.Add<HoleMask>();
  mask->color = kShade;
}

void Window_Novice::NoviceMessage(const std::string& stepText) {
  Log::Debug("收到引导提示信息:{0}", stepText);
  // Text that is no number counts as step 0. If no such step is found, the page stays as it is.
  const GuideStep* step = FindGuideStep(ParseInt(stepText).value_or(0));
  if (!step) {
    return;
  }
  const Node page = Find(Format("Step{0}", step->number));
  for (const Node child : Transform().Children()) {
    child.SetActive(child == page || child == mask->GetNode());
  }
  // Without this, the earlier follower would go on moving the same hole to its own target.
  following.Stop();
  following = WhileOpen(FollowTarget(step->number, page));
  OnTap(page.Find<Button>("BackGround"), &Window_Novice::OnStepTapped, *step);
}

// The target's window may still be finding its layout.
Routine Window_Novice::FollowTarget(int step, Node page) {
  while (true) {
    SetClickArea(step, page);
    co_await NextFrame();
  }
}

void Window_Novice::SetClickArea(int step, Node page) {
  const Node target = NoviceComponent::Instance()->TargetOf(step);
  // A missing target leaves a hole of no size, so the whole screen stays shaded.
  const Rect hole = target ? target.CanvasRect() : Rect{};
  mask->center = hole.Center();
  mask->halfSize = hole.Size() / 2;
  page.Find("Talk").SetLocalPosition({0, TalkHeightFor(hole)});
  if (const Node hand = page.TryFind("Hand")) {
    hand.SetLocalPosition(hole.At({0.75f, 0.25f}));
  }
}

bool Window_Novice::IsInClickArea() const {
  return mask->IsInRectangle(Input::Get().Position());
}

void Window_Novice::OnStepTapped(GuideStep step) {
  const int position = std::max(step.digs, step.takes);
  const Optional<MiningGameData> cell = MiningGameComponent::Instance()->CellAt(position);
  // Position 0 means that the step concerns no cell. Past this check a step with a position has a
  // cell, which the code below dereferences.
  if (position != 0 && (!cell || cell->State == CellState::Empty)) {
    Close();
    return;
  }
  if (step.needsHole && !IsInClickArea()) {
    ShowTips("请按照引导步骤来哦！");
    return;
  }
  if (step.digs != 0) {
    Dig(step.digs);
    return;
  }
  // Comes before the action and the next step, so that it cannot shut what they open.
  Close();
  if (step.takes != 0) {
    Send(Actor_MiningGameGetReward{.ObjectId = cell->ObjectId});
  }
  if (step.action) {
    step.action();
  }
  if (step.next != 0) {
    NoviceComponent::ShowNoviceStep(step.next);
  }
}

// The rock's breaking brings the next step. A player without the energy for that is let go.
void Window_Novice::Dig(int position) {
  Publish(Msg::C2C_NewerNoviceBrickClick, position);
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  // Read after the message is published, as its listeners may already have changed the cell.
  if (game->CellAt(position)->State == CellState::Block && game->ClickPostion() != position) {
    Close();
  }
}

}  // namespace ZoHotfix
