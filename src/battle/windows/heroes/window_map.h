// A developer's window: each tap flies a marker along the database's first route.
#pragma once

#include "engine/pool/node_pool.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Map : public AWindow {
 private:
  void Init() override;
  void Play();

  Bound<Button> btnPlay{this, "btnPlay"};
  Ref<NodePool> PlanePool;
};

}  // namespace ZoHotfix
