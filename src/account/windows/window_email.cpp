/*
 * Shows the player's mails and lets their rewards be collected. Open asks the server for the list,
 * and OnMails stores the answer, fills the rows and sets the red dot. A tap on a row fills the
 * detail panel, whose one button leads to FinishReading. Collecting is a request: the reward popup
 * waits for the answer in GetRewardResult.
 */
#include "account/windows/window_email.h"

#include <utility>

#include "account/model/bag_component.h"
#include "account/model/user_component.h"
#include "core/kw_debug.h"
#include "proto/game/player.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/red_dots.h"

namespace Tavrel::UI {
namespace {

// As MailId it makes one request cover the whole mailbox, for collecting as well as for removing.
constexpr int64_t kEveryMail = -1;
constexpr Color kRed = Color::Rgb(0xFF0000);
constexpr Color kGreen = Color::Rgb(0x00FF00);

std::vector<ItemInfo> RewardsOf(const ProtoUserMail& mail) {
  std::vector<ItemInfo> rewards;
  if (mail.Gold > 0) {
    rewards.push_back({.ItemId = ItemIdType::Gold, .Num = mail.Gold});
  }
  if (mail.RedDiamond > 0) {
    rewards.push_back({.ItemId = ItemIdType::RedJewel, .Num = mail.RedDiamond});
  }
  rewards.insert(rewards.end(), mail.ItemRewards.begin(), mail.ItemRewards.end());
  return rewards;
}

// A mail without rewards never counts. One with 5 gold counts until it is both collected and read,
// so IsGet alone does not clear it.
bool IsUnread(const ProtoUserMail& mail) {
  return !RewardsOf(mail).empty() && !(mail.IsGet && mail.IsRead);
}

std::string_view SenderOf(const ProtoUserMail& mail) {
  return mail.Type == 0 ? "系统" : "玩家";
}

}  // namespace

void Window_Email::Init() {
  Listen(Msg::Emails, &Window_Email::OnMails);
  Listen(&Window_Email::GetRewardResult);
  MailDetailsTrans.Hide();
  BtnDetailsGet->GetNode().Hide();
  OnSilentTap(BtnClose, &Window_Email::Close);
  OnSilentTap(BtnOnKeyGet, [] { Send(Actor_GetUserMailReward{.MailId = kEveryMail}); });
  OnSilentTap(BtnOnKeyRemove, [] { Send(Actor_RemoveUserMail{.MailId = kEveryMail}); });
}

void Window_Email::Open() {
  AWindow::Open();
  // A mail stays open from one visit to the next, but not for the next player.
  const int current = UserComponent::Instance()->LoginCount();
  // The exchange stores the new login and yields the old one in a single step, so the next visit
  // of the same player finds them equal and leaves the open mail alone.
  if (std::exchange(login, current) != current) {
    MailDetailsTrans.Hide();
  }
  Send(Actor_GetUserMail{});
}

void Window_Email::OnMails(const std::vector<ProtoUserMail>& mails) {
  KwDebug::Log("收到邮件数据啦！");
  // The marks that FinishReading sets live in this copy, and each new list replaces them.
  userEmails = mails;
  ShowList(MailList, userEmails, this, &Window_Email::FillMailRow);
  emptyHint.SetActive(userEmails.empty());

  const auto unread = std::ranges::count_if(userEmails, &IsUnread);
  if (unread > 0) {
    ShowTips(Format("你有{0}封未读邮件", unread));
  }
  SetRedDot("mail", unread > 0);
}

void Window_Email::FillMailRow(Node row, const ProtoUserMail& mail) {
  row.Find<Text>("TextName")->SetText(Format("[{0}]{1}", SenderOf(mail), mail.Title));
  row.Find<Text>("TextTime")->SetText(mail.Time);
  OnSilentTap(row.Get<Button>(), &Window_Email::ReflushDetail, mail);

  const bool hasRewards = !RewardsOf(mail).empty();
  // A mail without rewards is not collected, whatever IsGet says, and shows neither marker. With 5
  // gold it shows Gift until IsGet is set, and BtnHasSee from then on.
  const bool isCollected = hasRewards && mail.IsGet;
  row.Find("BtnSee").SetActive(false);
  row.Find("BtnHasSee").SetActive(isCollected);
  row.Find("Gift").SetActive(hasRewards && !isCollected);
  const Ref<Text> state = row.Find<Text>("BtnHasSee/Text");
  state->SetText(isCollected ? "已领取" : hasRewards ? "可领取" : "查看");
  state->color = isCollected ? kRed : kGreen;
}

void Window_Email::ReflushDetail(const ProtoUserMail& mail) {
  KwDebug::Log(Format("Click the mail:{0}", mail.MailId));
  Details_Description->SetText(
      Format("【<{0}>{1}】\n\n{2}", SenderOf(mail), mail.Title, mail.Description));
  MailDetailsTrans.Show();

  const std::vector<ItemInfo> rewards = RewardsOf(mail);
  DetailsList->GetNode().SetActive(!rewards.empty());
  ShowList(DetailsList, rewards, this, &Window_Email::FillRewardRow);
  const bool collects = !rewards.empty() && !mail.IsGet;
  BtnDetaisClose->GetNode().Find<Text>("Text")->SetText(collects ? "领取奖励" : "我知道了");
  // The id is handed on, not the mail, because OnMails may replace userEmails while the details
  // are open.
  OnSilentTap(BtnDetaisClose, &Window_Email::FinishReading, mail.MailId, collects);
}

void Window_Email::FillRewardRow(Node row, const ItemInfo& reward) {
  ShowPicture(row.Find<Image>("ItemIcon"), reward.ItemId == ItemIdType::Gold
                                               ? PictureOf("Templates/Items/j2")
                                               : ItemPicture(reward.ItemId));
  row.Find<Text>("Name")->SetText(BagComponent::Instance()->GetItemName(reward.ItemId));
  row.Find<Text>("Text")->SetText(ToText(reward.Num));
}

// Serves both labels of the button: a mail with nothing left to collect is marked as read and no
// request is sent.
void Window_Email::FinishReading(int64_t mailId, bool collects) {
  MailDetailsTrans.Hide();
  for (ProtoUserMail& mail : userEmails) {
    mail.IsRead = mail.IsRead || mail.MailId == mailId;
  }
  if (collects) {
    Send(Actor_GetUserMailReward{.MailId = mailId});
  }
}

// Answers the request for one mail and the one for all, since both send the same message. A
// refusal gives no popup, but the details are hidden either way.
void Window_Email::GetRewardResult(const Actor_GetUserMailReward& answer) {
  Log::Info(ToText(answer.Error) + answer.Message);
  if (!TipIfRefused(answer)) {
    ItemGetComponent::Instance()->ShowItemGet(
        {.Gold = answer.Gold, .RedDiamond = answer.RedDiamond}, answer.ItemRewards);
  }
  MailDetailsTrans.Hide();
}

}  // namespace Tavrel::UI
