// The mailbox. Only the server changes its mails; that one was read is never told to it.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_Email : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnMails(const std::vector<ProtoUserMail>& mails);
  void FillMailRow(Node row, const ProtoUserMail& mail);
  void ReflushDetail(const ProtoUserMail& mail);
  void FillRewardRow(Node row, const ItemInfo& reward);
  void FinishReading(int64_t mailId, bool collects);
  void GetRewardResult(const Actor_GetUserMailReward& answer);

  Bound<ListView> MailList{this, "ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> MailDetailsTrans{this, "MailDetails"};
  Bound<Text> Details_Description{this, "MailDetails/Description"};
  Bound<Button> BtnDetailsGet{this, "MailDetails/BtnGet"};
  Bound<Button> BtnDetaisClose{this, "MailDetails/BtnClose"};
  Bound<ListView> DetailsList{this, "MailDetails/ScrollViewItems"};
  Bound<Button> BtnOnKeyGet{this, "BtnOnKeyGet"};
  Bound<Button> BtnOnKeyRemove{this, "BtnOnKeyRemove"};
  Bound<Node> emptyHint{this, "Empty"};

  std::vector<ProtoUserMail> userEmails;
  // The login for which the window was last opened.
  int login = 0;
};

}  // namespace Tavrel::UI
