// What lies behind an open door: the next layer of a stage, or the way out of a treasure map.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class BoardExit : public AWindow {
 public:
  void AskAtDoor(Node door);
  // Stops a change of layer wherever it has got to.
  void Cancel();

 private:
  void ChangeNextStage(Node door);
  void ZoomInto(Node door);

  Bound<Image> curtain{this, "ChangeImage"};

  Node zoomedDoor;
};

}  // namespace ZoHotfix
