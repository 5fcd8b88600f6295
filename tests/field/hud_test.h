// A player in battle who works the HUD by tapping it.
#pragma once

#include "field_test.h"
#include "ui/window/open.h"

namespace ZoHotfix {

class HudTest : public FieldTest {
 protected:
  static std::string Hud(std::string_view path) { return "Window_Game/" + std::string(path); }

  void Press(std::string_view path) { TapAndWait(Hud(path)); }
  std::string Label(std::string_view path) const { return TextOf(Hud(path)); }
  bool Shows(std::string_view path) const { return IsShown(Hud(path)); }

  int64_t Gold() { return Me().Count(Server::kGold); }

  static std::string LogLine(int64_t gold) {
    return "<color=#ffffff>击落敌机</color>金币+" + std::to_string(gold);
  }

  void LeaveByMenu() {
    Press("UpLeft/MenuBtn");
    Press("UpLeft/MenuBtn/Menu/Exit");
    Press("ExitInfo/ExitBtn");
    Wait(2);
  }
};

}  // namespace ZoHotfix
