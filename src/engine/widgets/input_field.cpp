#include "engine/widgets/input_field.h"

#include "engine/clock.h"
#include "engine/utf8.h"
#include "engine/widgets/text.h"

namespace Engine {
namespace {

constexpr double kBlinkSeconds = 1;

bool IsControl(unsigned char byte) {
  return byte < ' ' || byte == 0x7F;
}

}  // namespace

void InputField::SetText(std::string_view value) {
  std::string line(value);
  std::erase_if(line, IsControl);
  line.resize(Utf8::Prefix(line, maxLength).size());
  const bool changed = std::exchange(text, line) != line;
  ShowText();
  if (changed) {
    OnChange.Raise(line);
  }
}

void InputField::OnFrame() {
  const Node caret = GetNode().TryFind("Caret");
  if (!caret) {
    return;
  }
  const bool focused = Input::Get().Focus() == GetNode();
  caret.SetActive(focused && std::fmod(Clock::Time(), kBlinkSeconds) < kBlinkSeconds / 2);
  if (focused) {
    const Ref<Text> label = GetNode().Find<Text>("Text");
    const Node line = label->GetNode();
    const float room = line.Size().x;
    const float width = std::min(label->AdvanceOf(label->GetText()), room);
    const float end = line.LocalRect().min.x + (room - width) * label->style.alignment.x + width;
    caret.SetLocalPosition({line.LocalPosition().x + end, caret.LocalPosition().y});
  }
}

void InputField::OnPointerDown(const Pointer&) {
  Input::Get().SetFocus(GetNode());
}

void InputField::OnTyped(std::string_view typed) {
  composing.clear();
  SetText(text + std::string(typed));
}

void InputField::OnComposing(std::string_view partial) {
  composing = partial;
  ShowText();
}

void InputField::OnKey(Key key) {
  if (key == Key::Enter) {
    Input::Get().SetFocus({});
  } else if (composing.empty()) {
    std::string shorter = text;
    Utf8::DropLast(shorter);
    SetText(shorter);
  }
}

void InputField::ShowText() {
  const std::string shown = text + composing;
  const Ref<Text> label = GetNode().Find<Text>("Text");
  label->style.readsTags = false;
  label->SetText(masked ? std::string(Utf8::Count(shown), '*') : shown);
  if (const Node placeholder = GetNode().TryFind("Placeholder")) {
    placeholder.SetActive(shown.empty());
  }
}

}  // namespace Engine
