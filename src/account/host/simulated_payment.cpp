/*
 * Turns a payment into a question for ShowHostPrompt; the answer posts the ticket if paid, and
 * either way starts a routine that pauses and resumes the game.
 */
#include "account/host/simulated_payment.h"

#include "account/host/host_prompt.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/web/web.h"
#include "shell/settings/local_settings.h"

namespace Desktop {

using namespace KwFramework;

namespace {

Routine LeaveAndReturn() {
  ReportPause(true);
  // Without this frame between them, the pause would end before any per-frame code could run
  // during it.
  co_await NextFrame();
  ReportPause(false);
}

}  // namespace

void AskForPayment(std::string provider, std::string ticket, const std::string& sale) {
  const std::string question = "这是一次模拟支付\n是否为这笔订单付款？";
  ShowHostPrompt({.title = std::move(provider),
                  .question = sale.empty() ? question : sale + "\n" + question,
                  .approve = "付款",
                  .deny = "取消"},
                 [ticket = std::move(ticket)](bool isPaid) {
                   if (isPaid) {
                     Web::PostForm(LocalSettings::Get().PayOrderAddress, {{"ticket", ticket}});
                   }
                   Start(LeaveAndReturn());
                 });
}

}  // namespace Desktop
