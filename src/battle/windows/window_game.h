// The battle's HUD: a frame over panels, which resets the battle on the way in and leads back to
// the lobby. Its root has its pivot at the bottom centre.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class GoldPanel;
class HudMenu;
class LoadingOverlay;
class Marquee;
class MultipleSelector;
class NewPlayerStrip;
class ShotProgress;
class SkillsBar;
class WorldBossPanel;

class Window_Game : public AWindow {
 public:
  void Open() override;
  void Close() override;

 private:
  void Init() override;
  void FitToScreen();
  void MakeRoomForHeroes();
  void ForgetEarlierPlayer();
  void ResetField();
  void OnGlobalMessage(const Actor_GlobalMessage& push);
  void StartLeaving();
  void Leave();

  Ref<GoldPanel> gold;
  Ref<MultipleSelector> multiples;
  Ref<SkillsBar> skills;
  Ref<WorldBossPanel> worldBoss;
  Ref<NewPlayerStrip> newPlayer;
  Ref<ShotProgress> shotProgress;
  Ref<HudMenu> menu;
  Ref<Marquee> marquee;
  Ref<LoadingOverlay> loading;
  // 0 until the first battle.
  int64_t lastUserId = 0;
};

}  // namespace ZoHotfix
