// The one finger and the keyboard. The window or the driver reports them; widgets and the game
// listen.
#pragma once

#include <string_view>

#include "engine/input/pointer_handler.h"
#include "engine/kit/signal.h"
#include "engine/scene/node.h"

namespace Engine {

enum class Key { Backspace, Enter };

// What has the keyboard.
class TypingHandler {
 public:
  virtual void OnTyped(std::string_view text) = 0;
  // What the input method is still putting together.
  virtual void OnComposing(std::string_view text) = 0;
  virtual void OnKey(Key key) = 0;
  virtual void OnFocusLost() = 0;

 protected:
  ~TypingHandler() = default;
};

class Input {
 public:
  static Input& Get();

  // --- Reporting. Handlers run inside the call. ---
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release();
  void Wheel(float notches);
  void Type(std::string_view text);
  void Compose(std::string_view text);
  void PressKey(Key key);

  // --- Listening ---
  // Over the whole screen, whatever widget the finger is on.
  Signal<const Pointer&> OnFingerDown;
  Signal<const Pointer&> OnFingerDrag;
  Signal<const Pointer&> OnFingerUp;
  // Where the mouse's other button went down. No widget hears it.
  Signal<Vec2> OnSecondaryPress;

  bool IsPressed() const { return pressed; }
  Vec2 Position() const { return pointer.position; }

  // The node of the TypingHandler that gets the keys, or an empty one. Hiding it, or pressing
  // elsewhere, takes the focus away.
  Node Focus();
  void SetFocus(Node node);

 private:
  void BeginDragOnceFarEnough();
  void EndPress();
  bool IsReleaseOnPressTarget() const;

  Pointer pointer;
  bool pressed = false;
  bool overPressTarget = false;
  Node pressTarget;
  Node dragTarget;
  Node focus;
};

// The node that hears a press on `touched`, or an empty one.
Node PressTargetOf(Node touched);

}  // namespace Engine
