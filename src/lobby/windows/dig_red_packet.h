// The board's bar that fills with every blow, towards a red packet.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class DigRedPacket : public AWindow {
 private:
  void Init() override;
  void OnBlowCounted();
  void ShowRedPocketProgressUI();

  Bound<Button> btnRedPocket{this, "Bg"};
  Bound<Image> RedPocketProgress{this, "Packet"};
  Bound<Text> label{this, "Text"};
  Bound<Node> hand{this, "Hand"};
};

}  // namespace ZoHotfix
