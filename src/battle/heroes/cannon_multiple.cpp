/*
 * Pops up a multiple as digit sprites on a pooled text, and keeps multiples by id. The component
 * must be awake before ShowCannonMultiple, which spawns from its pool.
 */
#include "battle/heroes/cannon_multiple.h"

#include "battle/heroes/floating_text.h"
#include "engine/routine/routine.h"
#include "engine/widgets/text.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

// Longer than the one-second Jump, so a figure rests for half a second; a time below one second
// would give back a node that is still moving.
constexpr double kSecondsShown = 1.5;

Routine Recycle(Lease text) {
  co_await Seconds(kSecondsShown);
  text.GiveBack();
}

}  // namespace

void CannonMultiple::Awake(Node view) {
  ViewObject = view;
  view.Add<ComponentView>()->Component = RefTo(this);
}

void CannonMultipleComponent::Awake() {
  BecomeInstance();
  lgp = NodePool::Create(KwResources::Load<Node>("Map/CannonMultiple/CannonMultiple"),
                         {.capacity = 30}, ViewObject);
}

void CannonMultipleComponent::OnDispose() {
  RemoveAll();
  ResignInstance();
}

void CannonMultipleFactory::ShowCannonMultiple(std::string_view info) {
  std::string tags;
  FloatingText::AppendDigits(tags, info);
  const Lease text = CannonMultipleComponent::Instance()->lgp->Spawn();
  text.GetNode().Get<Text>()->SetText(tags);
  FloatingText::Jump(text.GetNode());
  Start(Recycle(text));
}

}  // namespace ZoHotfix
