// A developer's stand-in for the loading screen: it launches with the resources as they are, or
// wipes them and fetches them anew from a file server whose address is typed in.
#pragma once

#include "engine/routine/routine.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "shell/update/version_contorller.h"

namespace KwFramework {

class WindowPreconfig : public Behaviour {
 private:
  void OnWake() override;

  void Onclick_PassAndLaunch();
  void Onclick_DownLoadAndLaunch();
  void ShowProgress(const UpdateProgress& progress);
  void ShowDownloadError(const std::string& error);
  void ShowLaunchFailure(const std::string& reason);
  void LaunchOnce();
  Routine CloseSoon();

  Ref<InputField> inputField;
  Ref<Text> text_DownloadProcess;
  RoutineHandle closing;
  bool isDownloading = false;
  bool hasLaunched = false;
};

}  // namespace KwFramework
