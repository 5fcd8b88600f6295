// Short ways to say something to the player.
#pragma once

#include <string_view>

#include "core/namespaces.h"

namespace ZoHotfix {

// A line that rises from the middle of the screen.
void ShowTips(std::string_view info);

// True, after showing the server's reason as a tip, when the answer carries an error.
bool TipIfRefused(const auto& answer) {
  if (answer.Error != 0) {
    ShowTips(answer.Message);
  }
  return answer.Error != 0;
}

// The common dialog with one button, as rules and help texts use it.
void ShowNotice(std::string_view text);

}  // namespace ZoHotfix
