#include "shell/launcher/window_preconfig.h"

#include "core/text/format.h"
#include "engine/storage/files.h"
#include "engine/widgets/button.h"
#include "shell/files/path.h"
#include "shell/kw_application.h"
#include "shell/launcher/kw_launcher.h"

namespace KwFramework {

namespace {

constexpr double kSecondsUntilClosed = 3;

}  // namespace

void WindowPreconfig::OnWake() {
  const Node window = GetNode();
  inputField = window.Find<InputField>("InputField");
  text_DownloadProcess = window.Find<Text>("text_DownloadProcess");
  window.Find<Button>("btn_Pass")->OnClick(this, &WindowPreconfig::Onclick_PassAndLaunch);
  window.Find<Button>("btn_Download")->OnClick(this, &WindowPreconfig::Onclick_DownLoadAndLaunch);
  inputField->SetText("127.0.0.1");
}

void WindowPreconfig::Onclick_PassAndLaunch() {
  if (!hasLaunched) {
    closing = Start(CloseSoon());
    LaunchOnce();
  }
}

void WindowPreconfig::Onclick_DownLoadAndLaunch() {
  // The wipe would take the files from under a download or a game that is running.
  if (isDownloading || hasLaunched) {
    return;
  }
  const std::string root = Folders::Writable();
  static_assert(!KwApplication::GetPlatformPath().empty(), "this would wipe the preferences too");
  std::filesystem::remove_all(IPath::Combine(root, KwApplication::GetPlatformPath()));
  VersionContorller::ForgetProgress();
  isDownloading = true;
  VersionContorller::Start(UpdateMode::Repair, "http://" + inputField->GetText(), root,
                           {this, &WindowPreconfig::ShowProgress},
                           {this, &WindowPreconfig::ShowDownloadError});
}

void WindowPreconfig::ShowProgress(const UpdateProgress& progress) {
  text_DownloadProcess->SetText(Format("{0}/{1}", progress.index, progress.last));
  if (progress.IsComplete()) {
    text_DownloadProcess->SetText("下载完毕");
    isDownloading = false;
    LaunchOnce();
  }
}

void WindowPreconfig::ShowDownloadError(const std::string& error) {
  isDownloading = false;
  text_DownloadProcess->SetText(error);
}

void WindowPreconfig::ShowLaunchFailure(const std::string& reason) {
  closing.Stop();
  text_DownloadProcess->SetText("启动失败\n" + reason);
}

void WindowPreconfig::LaunchOnce() {
  if (!std::exchange(hasLaunched, true)) {
    KwLauncher::Inst()->OnFailure(this, &WindowPreconfig::ShowLaunchFailure);
    KwLauncher::Inst()->Launch();
  }
}

Routine WindowPreconfig::CloseSoon() {
  co_await Seconds(kSecondsUntilClosed);
  GetNode().Destroy();
}

}  // namespace KwFramework
