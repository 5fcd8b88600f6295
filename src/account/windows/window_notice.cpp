/*
 * Fetches the notice text from the notice server and shows it in one view, with the activities in
 * another and a toggle for each. Init puts in a placeholder text, and ShowDownloaded replaces it
 * with the answer or a failure message.
 */
#include "account/windows/window_notice.h"

#include "shell/settings/local_settings.h"

namespace ZoHotfix {
namespace {

constexpr const char* kNoticePath = "/update/Orvalet_main/notice.txt";
// 64 << 10 is 65536 bytes, the limit given to the download.
constexpr size_t kLongestNoticeBytes = 64 << 10;

}  // namespace

void Window_Notice::Init() {
  OnSilentTap(BtnClose, &Window_Notice::Dismiss);
  BtnNotice->OnChange(this, [this](bool on) { UpdateNotice.SetActive(on); });
  BtnActivity->OnChange(this, [this](bool on) { ActivityNotice.SetActive(on); });
  noticeText->SetText("这里是游戏公告巴拉巴拉的");
  Download();
}

void Window_Notice::Open() {
  AWindow::Open();
  Download();
}

void Window_Notice::Dismiss() {
  BtnNotice->SetOn(true);
  Close();
}

void Window_Notice::Download() {
  Web::Get(LocalSettings::Get().NoticeServerUrl + kNoticePath, {.maxBytes = kLongestNoticeBytes})
      .OnDone(this, &Window_Notice::ShowDownloaded);
}

void Window_Notice::ShowDownloaded(const WebResponse& response) {
  const std::string notice = response.Text();
  Log::Info(response.Succeeded() ? notice : response.error);
  // On failure the player sees a fixed message; the error itself goes to the log.
  noticeText->SetText(response.Succeeded() ? notice : "获取公告失败！");
}

}  // namespace ZoHotfix
