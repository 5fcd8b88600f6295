// The form for a legal name and an identity number.
#pragma once

#include "engine/widgets/input_field.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_RealName : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void Dismiss();
  void Submit();
  void OnVerdict(const Actor_SetRealName_NTT& verdict);
  void ClearForm();

  Bound<Button> closeBtn{this, "closeBtn"};
  Bound<Button> submitBtn{this, "submitBtn"};
  Bound<InputField> nameInpput{this, "nameInput"};
  Bound<InputField> numberInput{this, "numberInput"};

  bool isSubmit = false;
};

}  // namespace Tavrel::UI
