/*
 * Follows pushed messages from the connection or the dispatcher to handlers, listeners and the
 * log. Push plays the server's side, and RunUntil runs frames until the effect can be seen.
 * Handlers a test adds itself are registered before Start, which starts the network and connects
 * the session. Errors from handlers end up in the log, where TakeErrors collects them, so most
 * expectations about failures are about log text.
 */
#include "net/hotfix/push.h"

#include "core/bus/data_listener_component.h"
#include "net/messages/message_dispatcher_component.h"
#include "net_support/net_test.h"
#include "proto/messages.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Pushes : public Testing::NetTest {
 protected:
  // Called by each test and not by the fixture's set-up, so that a test can register handlers
  // first.
  void Start() {
    StartNet();
    session = Connect();
  }

  Ref<Session> session;
};

struct MoneyTree : Shared {
  void OnReward(const Actor_YaoQianShuReward& push) { countdowns.push_back(push.CountDown); }
  // Never expected to run; it only gives the refused registration below a method to name.
  void OnBag(const Actor_BagInfo&) {}

  std::vector<int32_t> countdowns;
};

TEST_F(Pushes, PublishTheMessageOrItsList) {
  Start();
  const auto tree = MakeRef<MoneyTree>();
  ListenToPush(tree.Get(), &MoneyTree::OnReward);
  // A bag push is published as its list of items, the form the lambda below takes, so listening
  // for the message itself is refused at once.
  EXPECT_THROW(ListenToPush(tree.Get(), &MoneyTree::OnBag), InvalidOperationError);
  std::vector<ItemInfo> bag;
  Listen(Msg::AllBagInfo, [&](const std::vector<ItemInfo>& items) { bag = items; });

  // An error in the push does not keep it from the listeners, and this single push is heard twice,
  // hence 9, 9 below.
  Push(Actor_YaoQianShuReward{.Erorr = 1, .CountDown = 9});
  Push(Actor_NewMonster{.Monsters = {{.MonsterId = 4}}});
  Push(Actor_GamerEnterRoom_Ntt{});
  Push(Actor_BagInfo{.Items = {{.ItemId = 101, .Num = 2}}});
  // The bag is pushed last, so once it has arrived the pushes before it have been handled too.
  RunUntil([&] { return !bag.empty(); });

  EXPECT_THAT(tree->countdowns, ElementsAre(9, 9));
  EXPECT_THAT(bag, ElementsAre(ItemInfo{.ItemId = 101, .Num = 2}));
  // Nobody listened for the monsters: the service keeps the last list, which can still be read
  // afterwards.
  const auto monsters = DataListenerServer::GetService("AutoRefreshMonster");
  EXPECT_THAT(*monsters->GetData<std::vector<Monster>>(Msg::AutoRefreshMonster),
              ElementsAre(Monster{.MonsterId = 4}));
  const auto custom = DataListenerComponent::Instance()->CustomDataListenerServer;
  EXPECT_FALSE(*custom->GetData<bool>(Msg::LoginResultMsg));
}

TEST_F(Pushes, EveryGameMessageHasAHandlerButThoseOfFeaturesAndThoseNeverPushed) {
  Start();
  std::vector<int> unhandled;
  const auto dispatcher = Game::Scene()->GetComponent<MessageDispatcherComponent>();
  // Walks through every registered class, so a new message in these two ranges fails the test
  // until it has a handler or is listed below.
  for (const MessageClass& type : MessageClass::All()) {
    // Integer division keeps the opcodes from 17000 to 17999 and from 21000 to 21999.
    if (type.opcode / 1000 == 17 || type.opcode / 1000 == 21) {
      dispatcher->Handle(session->ModelSession(), {type.opcode, type.create()});
      // Any logged error counts, so a handler that fails on a message with default fields would be
      // listed as well.
      if (!TakeErrors().empty()) {
        unhandled.push_back(type.opcode);
      }
    }
  }
  EXPECT_THAT(unhandled,
              testing::UnorderedElementsAre(
                  17013, 17018, 17019, 17021, 17029, 17054, 17055, 17077, 17110,  // features'
                  17006, 17007, 17008, 17009, 21001, 21002,                       // calls
                  17061, 17062, 17066, 17076, 17100, 17102, 17115, 17116));
}

// Fails with the name of its layer, so the log tells which handler ran and in what order.
template <class Layer>
class FailingHandler : public Zo::AMHandler<Layer, ZoModel::G2C_Test> {
  ZoTask<> Run(Ref<ZoModel::Session>, Ref<const ZoModel::G2C_Test>) override {
    // The error arrives through an awaited task, unlike that of the plain function below, which
    // throws directly.
    co_await ZoTask<>::FromException(std::runtime_error(FullTypeName(typeid(Layer))));
  }
};

TEST_F(Pushes, HandlersOfBothLayersRunInOrderWhateverTheyThrow) {
  Zo::AddMessageHandler<FailingHandler<Zo::ModelLayer>>(modelTypes);
  // Added before the class handler of the same layer, and therefore expected before it in the log.
  OnPush<G2C_Test>(hotfixTypes, [](const G2C_Test&) { throw std::runtime_error("function"); });
  Zo::AddMessageHandler<FailingHandler<Zo::HotfixLayer>>(hotfixTypes);
  Start();
  const auto dispatcher =
      ZoModel::Game::Scene()->GetComponent<ZoModel::MessageDispatcherComponent>();
  const MessageInfo info{G2C_Test::kOpcode, G2C_Test{}};

  dispatcher->Handle(session->ModelSession(), info);
  // Three entries in this order: the model layer goes first, and no exception keeps the next
  // handler from running.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ModelLayer"), HasSubstr("function"),
                                        HasSubstr("HotfixLayer")));

  session->Dispose();
  // With the session gone the model handler is replaced by a complaint, while the hotfix handlers
  // still get the message.
  dispatcher->Handle(session->ModelSession(), info);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("session disconnect"), HasSubstr("function"),
                                        HasSubstr("HotfixLayer")));
}

TEST_F(Pushes, NoLogEntryShowsASecret) {
  Start();
  const std::string text = "424242";
  // The same digits as the text, so one search finds either of them in an entry.
  const int64_t key = 424242;
  // Sends the message and receives it back, since both directions are logged. Waiting for two new
  // entries keeps the later checks from running before the second is written.
  const auto exchange = [&](MessageView message) {
    const size_t before = log.size();
    session->Send(message);
    Push(message);
    RunUntil([&] { return log.size() >= before + 2; });
  };
  exchange(A0002_Login_C2R{.DataStr = text});
  exchange(A0002_Login_R2C{.GateLoginKey = key, .WeChatLoginToken = text});
  exchange(A0003_LoginGate_C2G{.GateLoginKey = key});
  exchange(R2C_CommonLogin{.Key = key, .LoginVoucher = text});
  exchange(C2L_SetAgencyLv{.Password = text});
  exchange(ZoModel::C2M_Reload{.Password = text});
  exchange(Actor_SetRealName_NTT{.Name = text, .Number = text});
  exchange(Actor_AlipayDataSet{.Name = text, .Account = text});
  exchange(Actor_ExchangeInfo{.Name = text, .Account = text});
  exchange(Actor_PayNewOrder{.PayUrl = text, .OrderId = "shown"});

  for (const Testing::LogEntry& entry : log) {
    EXPECT_THAT(entry.text, testing::Not(HasSubstr(text)));
  }
  // The order number is still readable, which shows that fields are logged and masked one by one;
  // with empty entries the loop above would prove nothing.
  EXPECT_THAT(log.back().text, HasSubstr(R"(PayUrl:***, OrderId:"shown")"));
  // Some of these messages have no handler on the client, C2M_Reload for one, and the errors about
  // that are not the subject here.
  TakeErrors();
}

}  // namespace
}  // namespace ZoHotfix
