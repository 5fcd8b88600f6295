// The mailbox, which starts with a few letters. A letter counts as read once it is collected.

#include "standin/features/mail.h"

#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Stands for all letters in a request. Real ids start at 1, so it cannot match one.
constexpr int64_t kEveryMail = -1;
constexpr int64_t kSecondsPerHour = 3600;

struct Letter {
  std::string title;
  std::string text;
  Stacks rewards;
  // Dates the letter back, so that a new mailbox can hold older mail.
  int64_t hoursAgo = 0;
  bool isFromPlayer = false;
};

struct Mailbox {
  // Everyone gets the welcome letter; a newcomer gets nothing else. The letters take the ids 1, 2
  // and 3 in the order they are added.
  explicit Mailbox(const Player& player) {
    Add(player, {"欢迎加入舰队",
                 "飞行员，这是为你准备的补给。祝你旗开得胜！",
                 {{kGold, 20'000}, {kFreezeCard, 2}}});
    if (player.career != Career::Newcomer) {
      Add(player, {"维护补偿",
                   "星港已检修完毕，感谢你的耐心等待。",
                   {{kGold, 50'000}, {kRedDiamond, 500}, {kLockCard, 3}},
                   9});
      Add(player, {"今晚一起打首领", "八点红包场见，记得带上狂暴卡！", {}, 26, true});
    }
  }

  void Add(const Player& player, const Letter& letter) {
    // Gold and red diamonds have fields of their own, and OtherItems supplies the list for the
    // rest. The hours become a negative offset: 26 hours ago is -93,600 seconds from now.
    mails.push_back({.MailId = ++lastId,
                     .Type = letter.isFromPlayer ? 1 : 0,
                     .SendName = letter.isFromPlayer ? "僚机" : "星际指挥部",
                     .Title = letter.title,
                     .Description = letter.text,
                     .Gold = CountIn(letter.rewards, kGold),
                     .RedDiamond = static_cast<int32_t>(CountIn(letter.rewards, kRedDiamond)),
                     .Time = player.Game().DateText(-letter.hoursAgo * kSecondsPerHour),
                     .ItemRewards = OtherItems(letter.rewards)});
  }

  std::vector<ProtoUserMail> mails;
  // Ids are never reused, even after a letter is removed.
  int64_t lastId = 0;
};

// Decides both what Collect may take and what Remove must keep. A letter without rewards never
// waits, so it can be removed at once.
bool AwaitsCollection(const ProtoUserMail& mail) {
  return !mail.IsGet && (mail.Gold > 0 || mail.RedDiamond > 0 || !mail.ItemRewards.empty());
}

void PushMail(Player& player) {
  // The whole mailbox is sent each time, so the client can replace its list and needs no record of
  // changes.
  player.Push(Actor_GetUserMail{.Mails = player.State<Mailbox>().mails});
}

void Collect(Player& player, const Actor_GetUserMailReward& request) {
  Actor_GetUserMailReward sum{.MailId = request.MailId};
  bool hasCollected = false;
  for (ProtoUserMail& mail : player.State<Mailbox>().mails) {
    if (AwaitsCollection(mail) && (request.MailId == kEveryMail || request.MailId == mail.MailId)) {
      // The letter is marked as it is added to the sum, so a repeated request finds nothing left
      // to collect.
      mail.IsGet = mail.IsRead = hasCollected = true;
      sum.Gold += mail.Gold;
      sum.RedDiamond += mail.RedDiamond;
      sum.ItemRewards.insert(sum.ItemRewards.end(), mail.ItemRewards.begin(),
                             mail.ItemRewards.end());
    }
  }
  // One refusal covers an unknown id, a letter already collected and one without rewards. In each
  // case the loop has marked nothing, so nothing has to be undone.
  Require(hasCollected, "没有可领取的奖励");
  // The letters are paid out as one sum: 20,000 and 50,000 gold from two letters are granted as
  // 70,000.
  player.Grant({{kGold, sum.Gold}, {kRedDiamond, sum.RedDiamond}});
  for (const ItemInfo& item : sum.ItemRewards) {
    player.Grant(static_cast<int32_t>(item.ItemId), item.Num);
  }
  player.Push(sum);
  PushMail(player);
}

// Rewards that have not been collected are never thrown away.
void Remove(Player& player, const Actor_RemoveUserMail& request) {
  std::erase_if(player.State<Mailbox>().mails, [&request](const ProtoUserMail& mail) {
    return !AwaitsCollection(mail) &&
           (request.MailId == kEveryMail || request.MailId == mail.MailId);
  });
  // Sent even if nothing was removed, so the request gets a reply either way.
  PushMail(player);
}

}  // namespace

void PostLetter(Player& player, std::string title, std::string text, const Stacks& rewards) {
  // The hours and the sender keep their defaults, so the letter is dated now and comes from the
  // command, not from a player.
  player.State<Mailbox>().Add(player, {std::move(title), std::move(text), rewards});
  PushMail(player);
}

void AddMail(GameServer& server) {
  // The handler returns nothing; the mailbox it pushes is the reply.
  server.On<Actor_GetUserMail>(&PushMail);
  server.On<Actor_GetUserMailReward>(&Collect);
  server.On<Actor_RemoveUserMail>(&Remove);
}

}  // namespace Server
