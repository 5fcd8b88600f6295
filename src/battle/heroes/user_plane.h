// A simpler own plane than the battle's, which reports its moves to a shared room ten times a
// second, and the records that go with it.
#pragma once

#include <string>
#include <vector>

#include "battle/model/db_component.h"
#include "core/components/entity.h"
#include "engine/draw/sprite.h"
#include "engine/routine/routine.h"
#include "proto/game/battle.h"

struct EnemyAttribute {
  int Id = 0;
  int planeId = 0;
  int weight = 0;
  int numbermin = 0;
  int numbermax = 0;
  int interval = 0;
  double speed = 0;
};

namespace ZoHotfix {

// A flying target as an entity.
class PlaneZo : public Entity {
 public:
  Node Go;
  Actor_NewPlane PlaneInfo;
  std::string Path;
  Ref<Sprite> Image;
  int Index = 0;
  std::vector<PathData> LinePath;
};

class UserPlaneConponent : public Component, public HasInstance<UserPlaneConponent> {
 public:
  void Awake();

  void Start() const { UserPlaneGo.Show(); }
  void End() const { UserPlaneGo.Hide(); }

  Node UserPlaneGo;

 private:
  Routine ReportMoves();
  void ReportIfMoved();

  // As last reported, in world units.
  Vec2 currentPosition{1, -2};
};

}  // namespace ZoHotfix
