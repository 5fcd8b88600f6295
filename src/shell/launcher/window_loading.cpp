#include "shell/launcher/window_loading.h"

#include <utility>

#include "core/text/format.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "shell/ienumerator_tool.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/settings/config.h"

namespace KwFramework {

namespace {

constexpr double kLaunchDelay = 0.67;
constexpr int kRetrySeconds = 3;

std::string Megabytes(int64_t kilobytes) {
  return Fixed(static_cast<float>(kilobytes) / 1024, 1);
}

// A device that cannot store the time can still play.
void RememberVersion(const std::string& time) {
  Guarded([&] { Preferences::SetText(kVersionTime, time); });
}

}  // namespace

// The look begins while the rest of the client and the first frame are made, so that it is over
// when the first frame asks for it: that frame's requests to the file server then go out while the
// window opens.
void Window_Loading::OnWake() {
  lookForRecord.emplace(VersionContorller::LookForRecord(Folders::Writable()));
}

void Window_Loading::OnStart() {
  ProgressBarUI = GetNode().Find<Slider>("Slider");
  txt_size = GetNode().Find<Text>("Slider/Text");
  zip_size = GetNode().Find("Slider/ziptips");
  // Read now, before the file server's copy of the settings can have replaced the record.
  IEnumeratorTool::StartRoutine(ChooseTheFirstStep(Config::Current()->FileServerUrl));
}

// The device's record decides: without one, the packaged files are copied first. The look at the
// disk is made off the game's thread, so that a stalled disk holds no frame.
Routine Window_Loading::ChooseTheFirstStep(std::string fileServer) {
  const VersionContorller::OffTheGamesThread<bool> look = *std::exchange(lookForRecord, {});
  if (co_await look) {
    UpdateResourcesFrom(fileServer);
  } else {
    CopyResources();
  }
}

void Window_Loading::CopyResources() {
  zip_size.Show();
  VersionContorller::StartUnZip(
      {this, &Window_Loading::OnCopyProgress},
      {this, &Window_Loading::ShowAndRetry, &Window_Loading::CopyResources},
      Config::Current()->FileServerUrl);
}

void Window_Loading::OnCopyProgress(const UpdateProgress& progress) {
  ShowProgress("正在解压中...(", progress);
  if (progress.IsComplete()) {
    RememberVersion(progress.time);
    UpdateResources();
  }
}

void Window_Loading::UpdateResources() {
  UpdateResourcesFrom(Config::Current()->FileServerUrl);
}

void Window_Loading::UpdateResourcesFrom(const std::string& fileServer) {
  zip_size.Hide();
  VersionContorller::Start(UpdateMode::Repair, fileServer, Folders::Writable(),
                           {this, &Window_Loading::OnUpdateProgress},
                           {this, &Window_Loading::ShowAndRetry, &Window_Loading::UpdateResources});
}

void Window_Loading::OnUpdateProgress(const UpdateProgress& progress) {
  ShowProgress("正在更新中...(", progress);
  if (progress.IsComplete()) {
    RememberVersion(progress.time);
    IEnumeratorTool::StartRoutine(LaunchSoon());
  }
}

Routine Window_Loading::LaunchSoon() {
  // The wait is used to read the manifest and the first screens' templates and pictures.
  KwLauncher::Inst()->Prepare();
  co_await Seconds(kLaunchDelay);
  KwLauncher::Inst()->OnFailure(this, &Window_Loading::ShowLaunchFailure);
  KwLauncher::Inst()->Launch();
}

void Window_Loading::ShowProgress(std::string_view prefix, const UpdateProgress& progress) {
  txt_size->SetText(
      Format("{0}{1}MB / {2}MB)", prefix, Megabytes(progress.done), Megabytes(progress.total)));
  ProgressBarUI->SetValue(progress.IsComplete() ? 1
                                                : static_cast<float>(progress.index) /
                                                      static_cast<float>(progress.last));
}

void Window_Loading::ShowAndRetry(Step step, const std::string& error) {
  zip_size.Hide();
  txt_size->SetText(Format("资源准备失败，{0}秒后重试\n{1}", kRetrySeconds, error));
  IEnumeratorTool::WaitingForExec(kRetrySeconds, {this, step});
}

void Window_Loading::ShowLaunchFailure(const std::string& reason) {
  txt_size->SetText("启动失败\n" + reason);
}

}  // namespace KwFramework
