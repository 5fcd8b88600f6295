// The model layer's players, and their registry on the model scene.
#pragma once

#include <vector>

#include "core/components/entity.h"
#include "engine/kit/global.h"

namespace ZoModel {

class Player : public Entity {
 public:
  int64_t UnitId = 0;
};

class PlayerComponent : public Component, public HasInstance<PlayerComponent> {
 public:
  void Awake() { BecomeInstance(); }

  Ref<Player> MyPlayer() const { return myPlayer; }
  void SetMyPlayer(const Ref<Player>& player);

  // Throws when the player's id is taken.
  void Add(const Ref<Player>& player);
  // Empty when there is none.
  Ref<Player> Get(int64_t id) const;
  // The player lives on.
  void Remove(int64_t id) { idPlayers.Remove(id); }

  size_t Count() const { return idPlayers.Count(); }
  std::vector<Ref<Player>> GetAll() const;

 private:
  void OnDispose() override;

  Ref<Player> myPlayer;
  OrderedMap<int64_t, Ref<Player>> idPlayers;
};

namespace PlayerFactory {

// A pooled player, already in the model scene's registry.
Ref<Player> Create(int64_t id);

}  // namespace PlayerFactory
}  // namespace ZoModel
