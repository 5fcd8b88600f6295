// The first screen. It copies the packaged resources on the first run, updates them, and launches.
// It stays up until the login screen hides it.
#pragma once

#include <optional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "shell/update/version_contorller.h"

namespace KwFramework {

// The preference that holds the build time of the resources on the device.
inline constexpr std::string_view kVersionTime = "VersionTime";

class Window_Loading : public Behaviour {
 private:
  using Step = void (Window_Loading::*)();

  void OnWake() override;
  void OnStart() override;

  Routine ChooseTheFirstStep(std::string fileServer);
  void CopyResources();
  void OnCopyProgress(const UpdateProgress& progress);
  void UpdateResources();
  void UpdateResourcesFrom(const std::string& fileServer);
  void OnUpdateProgress(const UpdateProgress& progress);
  Routine LaunchSoon();

  void ShowProgress(std::string_view prefix, const UpdateProgress& progress);
  void ShowAndRetry(Step step, const std::string& error);
  void ShowLaunchFailure(const std::string& reason);

  Ref<Slider> ProgressBarUI;
  Ref<Text> txt_size;
  Node zip_size;
  // The look for the device's record, from the wake to the first frame.
  std::optional<VersionContorller::OffTheGamesThread<bool>> lookForRecord;
};

}  // namespace KwFramework
