// The model layer's way to the platform's services. Without a platform SDK they do nothing.
#pragma once

#include "account/model/base_sdk.h"
#include "account/model/game_sdk_mgr.h"
#include "core/collections.h"

namespace ZoModel {

class SdkMgr : public Single<SdkMgr> {
 public:
  SdkMgr();

  // 0 without a network, 1 on a local one, 2 on the carrier's.
  static int GetNetworkInfo();

  void WeChatLogin() const { Forward(&IBaseSdk::WeChatLogin); }
  void WeChatShareImage(std::string_view imagePath, std::string_view title, std::string_view desc,
                        int shareType) const {
    Forward(&IBaseSdk::WeChatShareImage, imagePath, title, desc, shareType);
  }
  void WeChatShareUrl(std::string_view url, std::string_view title, std::string_view description,
                      int shareType) const {
    Forward(&IBaseSdk::WeChatShareUrl, url, title, description, shareType);
  }
  // Shares a picture of the screen, a few frames from now.
  static void WeChatShareScreen();
  void WeChatpay(std::string_view prepayId, std::string_view nonceStr) const {
    Forward(&IBaseSdk::WeChatpay, prepayId, nonceStr);
  }
  void Alipay(std::string_view info) const { Forward(&IBaseSdk::Alipay, info); }
  void GetLocation() const { Forward(&IBaseSdk::GetLocation); }
  void installApk(std::string_view fileFullPath) const {
    Forward(&IBaseSdk::InstallApk, fileFullPath);
  }
  void CopyText(std::string_view info) const { Forward(&IBaseSdk::CopyClipBoard, info); }
  int GetBatteryElectric() const { return mSdk ? mSdk->GetBatteryElectric() : 0; }

  Ref<IBaseSdk> mSdk;
  // The receiver on "Global".
  Ref<::GameSdkMgr> GameSdkMgr;

 private:
  void Forward(auto operation, auto... arguments) const {
    if (mSdk) {
      ((*mSdk).*operation)(arguments...);
    }
  }
};

}  // namespace ZoModel
