/*
 * Registers players by id as children of one component, and creates pooled players that enter that
 * registry at once.
 */
#include "shell/model/player.h"

#include "core/components/game.h"

namespace ZoModel {

void PlayerComponent::SetMyPlayer(const Ref<Player>& player) {
  // This does not enter the player into idPlayers, so Get and Count miss it unless Add is called
  // too.
  player->SetParent(RefTo(this));
  myPlayer = player;
}

void PlayerComponent::Add(const Ref<Player>& player) {
  // A taken id throws here, before the parent is touched.
  idPlayers.Add(player->Id, player);
  player->SetParent(RefTo(this));
}

Ref<Player> PlayerComponent::Get(int64_t id) const {
  const Ref<Player>* player = idPlayers.TryGet(id);
  return player ? *player : nullptr;
}

std::vector<Ref<Player>> PlayerComponent::GetAll() const {
  std::vector<Ref<Player>> players;
  for (const auto& [id, player] : idPlayers) {
    players.push_back(player);
  }
  return players;
}

void PlayerComponent::OnDispose() {
  // The map is emptied before the first Dispose, so code that runs during the loop finds no
  // half-disposed registry.
  for (const auto& [id, player] : std::exchange(idPlayers, {})) {
    player->Dispose();
  }
  myPlayer = nullptr;
  ResignInstance();
}

Ref<Player> PlayerFactory::Create(int64_t id) {
  const Ref<Player> player = ComponentFactory::CreateWithId<Player>(id, Pooled::Yes);
  Game::Scene()->GetComponent<PlayerComponent>()->Add(player);
  return player;
}

}  // namespace ZoModel
