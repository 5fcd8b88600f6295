// One monster on the field: an entity around a clone of its template.
#pragma once

#include "battle/heroes/character_click.h"
#include "core/components/entity.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"

namespace ZoHotfix {

class MonsterZo : public Entity {
 public:
  // Whether a template has all that Awake looks for. The server names it.
  static bool CanBeMadeFrom(Node prototype);

  void Awake(Node instance);

  Vec2 Postion() const { return ViewObject.WorldPosition(); }
  void SetPostion(Vec2 position) { ViewObject.SetWorldPosition(position); }

  void Shake();
  // A killed monster plays its death and then asks for the next; any other vanishes at once.
  void PlayDeadAnim(bool isDead);

  Node MonsterObj;
  Ref<CharacterClick> characterClick;
  // Where effects attach.
  Node Head;
  Node Body;
  Node Footer;
  int64_t MonsterId = 0;
  int MonsterLevel = 0;

 private:
  void OnDispose() override;
  void OnDeathPlayed();

  Node characterBody;
  Ref<Animator> bodyAnimation;
  Tween tweener;
};

}  // namespace ZoHotfix
