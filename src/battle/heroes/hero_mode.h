// The monster-hero mode takes over a battle when the server deals its first monsters, and ends with
// that battle. Its components are made the first time and hidden between battles.
#pragma once

namespace ZoHotfix::HeroMode {

bool IsOn();
// Does nothing off the map screen, or while the mode is on.
void Begin();

}  // namespace ZoHotfix::HeroMode
