// The window on which tips move. It also turns a lost connection into the offline dialog.
#pragma once

#include "engine/pool/node_pool.h"
#include "ui/window/a_window.h"

namespace Tavrel::UI {

class Window_Flying : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Tips(const Lease& tip);
  void DownTips(const Lease& tip);
  void Center2TopMessage(const Lease& tip);
  void Rise(Lease tip, Node anchor, float height);

  Bound<Node> CenterDown{this, "CenterDown"};
  Bound<Node> Center{this, "Center"};

  bool hearsOffline = false;
};

}  // namespace Tavrel::UI
