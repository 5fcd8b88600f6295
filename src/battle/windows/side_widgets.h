// The small panels at the HUD's left edge, each fed by its own push.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

// Three partners for hire, who clear the field and leave gold.
class Companions : public AWindow {
 private:
  void Init() override;
  void OnBossHelpBtnClickResponse(const Actor_GameBossHelp& answer);
  Routine OnShowGetGold(double seconds, int64_t gold);
};

// Counts the shots towards the next red diamonds.
class ShotProgress : public AWindow {
 public:
  void Reset();

 private:
  void Init() override;
  void OnProgress(const Actor_GetRedPocketProgressEx& answer);
  void ShowRedPocketProgressUI(int64_t shots);

  Bound<Image> RedPocketProgress{this, "Image"};
  Bound<Node> reachedMark{this, "State"};
  Bound<Text> caption{this, "Text/Image/Text"};
};

// The new player's level, red packet and experience, for as long as their activity lasts.
class NewPlayerStrip : public AWindow {
 public:
  void HideClaimMark() { claimMark.Hide(); }

 private:
  void Init() override;
  void OnActivity(const Actor_GetNewUserActivity& activity);
  void OnLevelUp(const Actor_NewUserActivityRewardNotify& notice);
  void AddExp(int64_t exp);
  void SetNewUserActivityInfo();
  void ShowOrHide();
  void OpenActivity();

  Bound<Text> level{this, "Lv"};
  Bound<Text> redPacket{this, "Text"};
  Bound<Text> percent{this, "Percent"};
  Bound<Image> expBar{this, "ExpBar/Fill"};
  Bound<Node> claimMark{this, "Click"};

  int CurrentLevel = 0;
  int CurrentRedPacket = 0;
  int64_t CurrentExp = 0;
  // 0 on the last level.
  int64_t NextExp = 0;
  bool isExpired = false;
  bool IsInBoss = false;
};

}  // namespace ZoHotfix
