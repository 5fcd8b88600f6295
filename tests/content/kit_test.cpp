/*
 * Works the packaged window kit through the driver as a finger would. A page lies under a dialog,
 * and each control of the dialog is tapped and its state read back. The driver throws when a tap
 * cannot reach its target, and the test uses that to prove what is out of reach.
 */
#include "drive/driver.h"
#include "engine/content/asset_folder.h"
#include "engine/storage/files.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using WindowKitTest = Testing::EngineTest;

TEST_F(WindowKitTest, ADialogsControlsAnswerTheFingerAndNothingBehindItDoes) {
  AssetFolder assets(Folders::Packaged().replace_filename("assets"));
  assets.Template("Kit/Page").Clone();
  const Node dialog = assets.Template("Kit/Dialog").Clone();
  Drive::Driver driver;
  driver.Frame();

  driver.Tap("Dialog/Tabs/Tab2");
  EXPECT_TRUE(driver.IsShown("Dialog/Tabs/Tab2/On"));
  EXPECT_TRUE(driver.IsShown("Dialog/Tabs/Tab1/Off"));
  driver.Tap("Dialog/Slider");
  EXPECT_FLOAT_EQ(dialog.Find<Slider>("Slider")->GetValue(), 0.5f);
  driver.Tap("Dialog/Code");
  driver.Type("abc");
  EXPECT_EQ(dialog.Find<InputField>("Code")->GetText(), "abc");

  // The last task is scrolled out of the viewport, so the same tap works only after the scroll to
  // the end.
  EXPECT_THROW(driver.Tap("Dialog/Tasks/Viewport/Content/Task5/Go"), Drive::DriverError);
  const Ref<ScrollView> tasks = dialog.Find<ScrollView>("Tasks");
  tasks->ScrollTo(tasks->MaxOffset());
  driver.Tap("Dialog/Tasks/Viewport/Content/Task5/Go");
  driver.Tap("Dialog/Close");

  // The dialog still covers the page, even after the tap on its close button; only Hide uncovers
  // it.
  EXPECT_THROW(driver.Tap("Page/Close"), Drive::DriverError);
  dialog.Hide();
  driver.Tap("Page/Close");
}

}  // namespace
}  // namespace Engine
