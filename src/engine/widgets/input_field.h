// One line that the player types into.
#pragma once

#include <string>

#include "engine/input/input.h"

namespace Engine {

// Shows what was typed in the text of its child "Text", and its optional child "Placeholder" while
// there is nothing. Its optional child "Caret" blinks behind the text.
class InputField : public Behaviour, public PressHandler, public TypingHandler {
 public:
  const std::string& GetText() const { return text; }
  void SetText(std::string_view value);

  Signal<const std::string&> OnChange;

  // Shows "*" for each character.
  bool masked = false;
  // In characters.
  int maxLength = 64;

 private:
  void OnWake() override { ShowText(); }
  void OnFrame() override;
  void OnPointerDown(const Pointer&) override;
  void OnTyped(std::string_view typed) override;
  void OnComposing(std::string_view partial) override;
  void OnKey(Key key) override;
  void OnFocusLost() override { OnComposing(""); }
  void ShowText();

  std::string text;
  std::string composing;
};

}  // namespace Engine
