// What a platform's SDK offers, and the desktop's, which can only use the clipboard.
#pragma once

#include <string_view>

namespace ZoModel {

// Every call here but the destructor is pure, so a platform's class must override them all before
// it can be created. Text is only a view: an implementation that needs the characters after the
// call returns has to copy them.
class IBaseSdk {
 public:
  using Text = std::string_view;

  virtual ~IBaseSdk() = default;

  virtual void WeChatLogin() = 0;
  virtual void WeChatShareImage(Text path, Text title, Text desc, int shareType) = 0;
  virtual void WeChatShareUrl(Text url, Text title, Text description, int shareType) = 0;
  virtual int GetBatteryElectric() = 0;
  virtual void CopyClipBoard(Text info) = 0;
  virtual void GetLocation() = 0;
  virtual void Alipay(Text info) = 0;
  virtual void WeChatpay(Text prepayId, Text nonceStr) = 0;
  virtual void OpenApp(Text packageName, Text appName, Text versionUrl) = 0;
  virtual void InstallApk(Text fileFullPath) = 0;
};

class DefaultSdk final : public IBaseSdk {
 public:
  void CopyClipBoard(Text info) override;
  int GetBatteryElectric() override { return 0; }
  // Not in the interface, like WeChatShareText and OpenPhotoAlbum below, so none of the three can
  // be reached through an IBaseSdk.
  static int GetWifiStrength() { return 0; }

  // In these stubs __func__ is the bare name of the method, so the log shows which call was made,
  // without its arguments.
  void WeChatLogin() override { Note(__func__); }
  void WeChatShareImage(Text, Text, Text, int) override { Note(__func__); }
  void WeChatShareUrl(Text, Text, Text, int) override { Note(__func__); }
  static void WeChatShareText(Text, Text, int) { Note(__func__); }
  void GetLocation() override { Note(__func__); }
  void Alipay(Text) override { Note(__func__); }
  void WeChatpay(Text, Text) override { Note(__func__); }
  void OpenApp(Text, Text, Text) override { Note(__func__); }
  void InstallApk(Text) override { Note(__func__); }
  static void OpenPhotoAlbum() { Note(__func__); }

 private:
  static void Note(Text operation);
};

}  // namespace ZoModel
