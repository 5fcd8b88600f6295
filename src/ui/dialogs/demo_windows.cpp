/*
 * Registers two small windows, one that binds a text and buttons by path and one that handles a
 * message.
 */
#include "ui/dialogs/demo_windows.h"

#include "engine/widgets/text.h"
#include "ui/window/ui_manager.h"

namespace Tavrel::UI {
namespace {

// How a window binds its fields.
class Window_DemoMain : public AWindow {
  Bound<Text> text_hotfixState{this, "text_hotfixState"};
  // The string is what locates the button, not the field name: btn_01 sits at Grid/btn_1.
  Bound<Button> btn_01{this, "Grid/btn_1"};
  Bound<Button> btn_04{this, "Grid/btn_4"};
  Bound<Button> btn_05{this, "Grid/btn_5"};
  Bound<Button> btn_06{this, "Grid/btn_6"};
  Bound<Button> btn_07{this, "Grid/btn_7"};
  Bound<Button> btn_08{this, "Grid/btn_8"};
  Bound<Button> btn_09{this, "Grid/btn_9"};
  Bound<Button> btn_10{this, "Grid/btn_10"};
};

// How a window receives a message.
class Window_Message : public AWindow {
 public:
  void RegisterActions() override { Handle(WinMsg::testMsg, &Window_Message::TestMessage); }

 private:
  // The message is accepted and changes nothing.
  void TestMessage() {}
};

}  // namespace

void RegisterDemoWindows(TypeTable& types) {
  RegisterWindow<Window_DemoMain>(types, WinEnum::Win_DemoMain, "Windows/window_demoMain");
  RegisterWindow<Window_Message>(types, WinEnum::Win_Message, "Windows/Window_Message");
}

}  // namespace Tavrel::UI
