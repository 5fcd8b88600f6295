// The one modal dialog: a question with yes and no, or a notice with one button. Each kind is a
// window message, and a new one replaces what is showing.
#pragma once

#include "ui/services/flying_component.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_Popout : public AWindow {
 public:
  void RegisterActions() override;

 private:
  enum class Align { Center, Left };

  // Closes the window when the message's data is no `Data`.
  template <class Data>
  void HandleOrClose(WinMsg name, void (Window_Popout::*handler)(const Data&));
  void HandleNumber(WinMsg name, void (Window_Popout::*handler)(int32_t));

  void CustomQuestionMessage(const CustomQuestionMsg& question);
  void CustomDelayQuestionMessage(const CustomQuestionMsg& question);
  void GameBossHelpMessage(int32_t boss);
  void ExchangeMessage(const ExchangeInfo& offer);
  void CunQianBoxMessage(const Actor_GetUserCunQianBoxInfo& bank);
  void OnQuickExchangeGold(int32_t exchangeId);
  void AskBeforeClosing(WinEnum window, std::string_view question);
  void ItemInfoMessage(const std::string& itemId);
  void OffLineMessage();

  // Yes leaves the window open unless its action closes it; no always closes it.
  void Ask(std::string_view question, Action yes, Action no = {}, std::string_view yesWord = "确定",
           std::string_view noWord = "取消");
  void Tell(std::string_view text, Align align, Action onButton);
  // Makes `frame` taller for a long text, and its font smaller for a very long one.
  static void FitToText(Node frame, const Ref<Text>& text, float fontSize);
  Action Closing(Action action);
  Routine ConfirmAfterCountdown(Action yes);

  Bound<Node> QuestionTrans{this, "Popout"};
  Bound<Button> OFFButton{this, "Popout/OFF/OFFButton"};
  Bound<Button> ONButton{this, "Popout/ON/ONButton"};
  Bound<Text> yesLabel{this, "Popout/ON/MessageText"};
  Bound<Text> noLabel{this, "Popout/OFF/MessageText"};
  Bound<Text> MessageText{this, "Popout/Message/MessageText"};
  Bound<Node> MessageTrans{this, "Message"};
  Bound<Text> noticeText{this, "Message/Message/MessageText"};
  Bound<Button> noticeButton{this, "Message/ON/ONButton"};

  RoutineHandle countdown;
};

}  // namespace Tavrel::UI
