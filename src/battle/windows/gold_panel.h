// The HUD's two counters, and the log of the latest winnings with the newest on top.
#pragma once

#include <array>

#include "ui/widgets/window.h"

namespace ZoHotfix {

class GoldPanel : public AWindow {
 public:
  void RegisterActions() override;

  // Shows the user record's balances, and has coins fly to the counter.
  void Reset();
  void ClearLog();

 private:
  static constexpr size_t kLineCount = 5;

  void Init() override;
  void OnVerdict(const Actor_AttackMonster& verdict);
  void AddLine(std::string_view prefix, int64_t gold);
  void showScore(const std::string& amount);

  Bound<Text> textCoin{this, "Down/Gold/Num"};
  Bound<Text> textRedDiamond{this, "Down/RedDiamond/Num"};

  std::array<Ref<Text>, kLineCount> GameInfo;
  // The bonus games' payouts alone. Each new one brings them all back over the kills.
  std::array<int64_t, kLineCount> GoldLog{};
};

}  // namespace ZoHotfix
