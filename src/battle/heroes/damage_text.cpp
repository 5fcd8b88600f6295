/*
 * Shows damage as digit sprites on pooled texts, which go back when their jump ends. The factory
 * is global but its pool hangs under DamageTextComponent's view object, so that component must
 * exist whenever the pool is made.
 */
#include "battle/heroes/damage_text.h"

#include "battle/heroes/floating_text.h"
#include "engine/widgets/text.h"
#include "shell/resources/kw_resources.h"

namespace ZoModel {
namespace {

constexpr Vec2 kSpawnPoint{0, 1.5f};
constexpr int kFirstCriticalSprite = 10;
constexpr std::string_view kOneKillMark = "<sprite=20>\n";
// In canvas units.
constexpr float kNormalSize = 50;
constexpr float kCriticalSize = 60;
constexpr float kOneKillSize = 70;

}  // namespace

void DamageText::Awake(Node view) {
  ViewObject = view;
  view.Add<ComponentView>()->Component = RefTo(this);
}

void DamageTextComponent::Add(const Ref<DamageText>& text) {
  Put(text->Id, text);
  text->SetParent(RefTo(this));
}

void DamageTextComponent::OnDispose() {
  RemoveAll();
  ResignInstance();
}

void DamageTextFactory::ShowDamageText(std::string_view info, bool isCrit, bool isOneKill) {
  // The factory can outlast the node its pool lives under, so a pool that has died is made anew.
  if (!TextPool || !TextPool->IsAlive()) {
    TextPool = NodePool::Create(KwFramework::KwResources::Load<Node>("Map/DamageText"), {},
                                DamageTextComponent::Instance()->ViewObject);
  }
  const Lease lease = TextPool->Spawn(kSpawnPoint);
  const Ref<Text> text = lease.GetNode().Get<Text>();
  fastString.clear();
  if (isOneKill) {
    fastString.append(kOneKillMark);
    text->style.size = kOneKillSize;
  } else {
    // A critical 45 becomes sprites 14 and 15, a normal one 4 and 5. Each branch sets the size, or
    // a reused text could show the one from its last use.
    FloatingText::AppendDigits(fastString, info, isCrit ? kFirstCriticalSprite : 0);
    text->style.size = isCrit ? kCriticalSize : kNormalSize;
  }
  text->SetText(fastString);
  FloatingText::Jump(lease.GetNode()).OnComplete([lease] { lease.GiveBack(); });
}

}  // namespace ZoModel
