// The exchange centre's form for the account that cash is paid out to.
#pragma once

#include "engine/widgets/input_field.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class AlipayPanel : public AWindow {
 public:
  void ClearForm();

 private:
  void Init() override;
  void AskToBind();
  void OnBound(const Actor_AlipayDataSet& answer);

  Bound<InputField> nameInput{this, "Info/NameInput"};
  Bound<InputField> accountInput{this, "Info/AccountInput"};
};

}  // namespace ZoHotfix
