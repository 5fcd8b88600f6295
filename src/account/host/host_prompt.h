// The desktop host's one dialog, in which the player plays the part of another app.
#pragma once

#include <string>

#include "engine/kit/callback.h"

namespace Desktop {

struct PromptTexts {
  std::string title;
  std::string question;
  std::string approve = "允许";
  std::string deny = "拒绝";
};

// Above everything else. It takes the place of a prompt that is still up, which gets no answer.
void ShowHostPrompt(const PromptTexts& texts, const Engine::Callback<bool>& onAnswer);

}  // namespace Desktop
