// The notice board: the update notice from the notice server, and the standing activities.
#pragma once

#include "engine/web/web.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Notice : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void Dismiss();
  void Download();
  void ShowDownloaded(const WebResponse& response);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> BtnNotice{this, "Menu/Notice"};
  Bound<Toggle> BtnActivity{this, "Menu/Activity"};
  Bound<Node> UpdateNotice{this, "UpdateScrollView"};
  Bound<Text> noticeText{this, "UpdateScrollView/Viewport/Text"};
  Bound<Node> ActivityNotice{this, "ActivityScrollView"};
};

}  // namespace ZoHotfix
