#include "account/model/sdk_mgr.h"

#include "core/components/component.h"
#include "core/log.h"
#include "engine/draw/screenshot.h"
#include "engine/host/platform.h"
#include "engine/socket/reachability.h"
#include "engine/storage/files.h"
#include "shell/model/routine_mgr.h"

namespace ZoModel {
namespace {

constexpr int kShareToMoments = 1;

Routine ShareScreenshot() {
  co_await NextFrame();
  const std::filesystem::path file = Folders::Writable() / "cache" / "lastss.png";
  WriteFileAtomically(file, ScreenshotPng());
  SdkMgr::Ins().WeChatShareImage(file.string(), "", "", kShareToMoments);
}

}  // namespace

SdkMgr::SdkMgr() : GameSdkMgr(GlobalNode().TryGet<::GameSdkMgr>()) {
  if (CurrentPlatform() == RuntimePlatform::Desktop) {
    mSdk = MakeRef<DefaultSdk>();
    Log::Debug("电脑平台");
  }
}

int SdkMgr::GetNetworkInfo() {
  return static_cast<int>(InternetReachability());
}

void SdkMgr::WeChatShareScreen() {
  RoutineMgr::StartRoutine(ShareScreenshot());
}

}  // namespace ZoModel
