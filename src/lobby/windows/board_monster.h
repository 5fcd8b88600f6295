// The monster in one cell of the board. It is hit until the server kills it, or until its count
// of hits runs out and it escapes.
#pragma once

#include "account/model/lookup.h"
#include "engine/motion/animator.h"
#include "engine/widgets/slider.h"
#include "lobby/windows/board_effects.h"
#include "proto/common/records.h"

namespace ZoHotfix {

class BoardMonster : public AWindow {
 public:
  BoardMonster(int position, Ref<BoardEffects> effects)
      : position(position), effects(std::move(effects)) {}

  // `isUpdate`: it has just been dug out, rather than dealt with the layer.
  void OnMiningMonsterLogic(const MiningGameData& cell, bool isUpdate);
  void Hit();
  void Die();
  // Hides it and ends whatever it was about to do.
  void Remove();

 private:
  void Init() override;
  void ShowHitsLeft(int64_t hits);
  void Recover();
  void Escape();
  // Empty once it has been killed or has escaped.
  Optional<MiningGameData> LivingRecord() const;

  Bound<Animator> figure{this, "Figure"};
  Bound<Node> chui{this, "Chui"};
  Bound<Text> count{this, "Count"};
  Bound<Slider> bar{this, "Slider"};
  Bound<Node> knockOut{this, "KO"};

  int position;
  Ref<BoardEffects> effects;
  int64_t maxNum = 0;
};

}  // namespace ZoHotfix
