/*
 * Shows a prompt cloned from a resource, with its texts filled in and both buttons leading to one
 * callback.
 */
#include "account/host/host_prompt.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "shell/resources/kw_resources.h"

namespace Desktop {

using namespace KwFramework;

void ShowHostPrompt(const PromptTexts& texts, const Callback<bool>& onAnswer) {
  Node::FindInScene("/HostPrompt").DestroyNow();
  const Node prompt = KwResources::Load<Node>("Host/HostPrompt").Clone();
  prompt.Find<Text>("Frame/Plate/Title")->SetText(texts.title);
  prompt.Find<Text>("Question")->SetText(texts.question);
  prompt.Find<Text>("Approve/Text")->SetText(texts.approve);
  prompt.Find<Text>("Deny/Text")->SetText(texts.deny);
  for (const bool isApproved : {true, false}) {
    // Copies the node and the callback, since the click comes after this function has returned.
    // The prompt is gone from view before the answer runs.
    prompt.Find<Button>(isApproved ? "Approve" : "Deny")->OnClick([=] {
      prompt.Hide();
      prompt.Destroy();
      onAnswer(isApproved);
    });
  }
}

}  // namespace Desktop
