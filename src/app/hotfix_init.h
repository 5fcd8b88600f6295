// The hotfix layer's entry.
#pragma once

namespace ZoHotfix::Init {

// Gives the hotfix scene its components. After one that fails, the rest are not added.
void Start();

// The client calls none of these: the layer lives on Awake, the bus, timers and routines.
void Update();
void LateUpdate();
void OnApplicationQuit();

}  // namespace ZoHotfix::Init
