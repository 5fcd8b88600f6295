/*
 * Publishes values under keys and checks which listeners run, in what order and with what value.
 * Most tests use the service that the fixture creates; others go through the global Listen and
 * Publish, the enum keys of DataListenerTools, or the typed and JSON services. Results gather in
 * two lists, the marks in calls and the numbers in the panel. Several tests change listeners,
 * owners or services in the middle of a notification, where the order of each step decides the
 * result.
 */
#include "core/bus/data_listener_component.h"
#include "core/bus/data_listener_json.h"
#include "core/bus/data_listener_tools.h"
#include "core/bus/typed_data_listener.h"
#include "core/define.h"
#include "core/tasks/delay.h"
#include "core_support/core_test.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

struct Panel : Shared {
  void OnNumber(const int& number) { numbers.push_back(number); }
  void OnAnything() { numbers.push_back(0); }
  // Takes its number by value, because a reference could dangle by the time the coroutine resumes
  // after the delay.
  ZoVoid OnNumberLater(int number) {
    co_await Delay(0);
    OnNumber(number);
  }

  std::vector<int> numbers;
};

class BusTest : public Testing::CoreTest {
 protected:
  BusTest() { StartLayers(); }

  Listener Notes(int mark) {
    return [this, mark] { calls.push_back(mark); };
  }
  // Each call builds a new listener, yet RemoveListener finds the one added earlier, so the owner
  // and the method identify it.
  Listener OnNumber() const { return {panel.Get(), &Panel::OnNumber}; }

  Ref<DataListenerService> service = DataListenerServer::Create("Test");
  Ref<Panel> panel = MakeRef<Panel>();
  std::vector<int> calls;
};

TEST_F(BusTest, ListenersRunByOrderUntilTheirCountIsUsedUp) {
  service->AddListener("key", Notes(10), {.order = 10, .triggerNum = 2});
  service->AddListener("key", Notes(1), {.order = 1});
  service->AddListenerOnce("key", Notes(2), {.order = 1});
  for (int i = 0; i < 3; ++i) {
    service->Publish("key", i);
  }
  // Equal orders keep the order in which they were added. The first round gives 1, 2, 10; then the
  // one-shot is gone, and after the second round so is 10, whose count was two.
  EXPECT_THAT(calls, ElementsAre(1, 2, 10, 1, 10, 1));
}

TEST_F(BusTest, AListenerMayChangeTheListDuringANotification) {
  // An addition joins the notification that is under way, so mark 2 comes in both rounds. A
  // removal waits for the next one, so the panel still gets 1 but not 2.
  service->AddListenerOnce("key", [&] {
    service->AddListener("key", Notes(2));
    service->RemoveListener("key", OnNumber());
  });
  service->AddListener("key", OnNumber());
  service->Publish("key", 1);
  service->Publish("key", 2);
  EXPECT_THAT(panel->numbers, ElementsAre(1));
  EXPECT_THAT(calls, ElementsAre(2, 2));

  const auto dropEverything = [&] {
    service->ClearListener("key");
    DataListenerServer::DeleteALLService();
    // Drops the last reference of the test while the service is still notifying. Mark 2 must run
    // once more after this, so the notification has to keep its listeners alive by itself.
    service = nullptr;
  };
  service->AddListener("key", dropEverything, {.order = -2});
  service->Publish("key", 3);
  EXPECT_THAT(calls, SizeIs(3));
}

TEST_F(BusTest, AListenerGoesWithItsOwnerAndNobodyIsSkippedForIt) {
  service->AddListener("key", OnNumber());
  service->AddListener("key", [&] {
    // The exchange destroys the panel and is true only once, which stops the nested publish from
    // recursing. The nested value is text and would throw at OnNumber if that listener outlived
    // its owner. Mark 1 runs for the nested round and for the outer one.
    if (std::exchange(panel, nullptr)) {
      service->Publish("key", "no number");
    }
  });
  service->AddListener("key", Notes(1));
  service->Publish("key", 1);
  EXPECT_THAT(calls, ElementsAre(1, 1));
}

TEST_F(BusTest, EachRemovalTakesOneListenerAtTheNextSetOfAnyKey) {
  service->AddListener("key", OnNumber());
  service->AddListener("key", OnNumber());
  service->RemoveListener("key", OnNumber());
  service->RemoveListener("other", OnNumber());
  // This set fails, but it still carries out the removal waiting on another key. One of the two
  // equal listeners goes, so 5 arrives once.
  service->SetData("unknown", 1);
  EXPECT_THAT(TakeErrors(), ElementsAre("设置无效,无该数据:unknown"));
  EXPECT_FALSE(service->GetData("unknown"));

  service->Publish("key", 5);
  EXPECT_THAT(panel->numbers, ElementsAre(5));
  EXPECT_THAT(service->GetDataNames(), ElementsAre("unknown", "key"));
}

// Of the values 0 to 24 the last twenty, 5 to 24, are kept. The silent 99 is not among them, and
// 100 and 101 come after the key got its list, even though the one-shot has left it empty.
TEST_F(BusTest, TheLastTwentyValuesWaitWhileAKeyHasNoList) {
  std::vector<int> values;
  for (int i = 0; i < 25; ++i) {
    service->Publish("key", values.emplace_back(i));
  }
  service->SetData("key", 99, false);
  EXPECT_EQ(*service->GetData<int>("key"), 99);

  service->AddListenerOnce("key", Notes(1));
  service->Publish("key", 100);
  service->Publish("key", 101);
  service->AddListener("key", OnNumber(), {.isTriggerCacheData = true});
  // The first listener used up the waiting values, so this one gets none and each number appears
  // once.
  service->AddListener("key", OnNumber(), {.isTriggerCacheData = true});
  EXPECT_THAT(panel->numbers, ElementsAreArray(values.begin() + 5, values.end()));
  EXPECT_THAT(calls, SizeIs(1));
}

TEST_F(BusTest, AValueOfTheWrongTypeEndsTheNotificationAtThePublisher) {
  service->AddListener("key", OnNumber());
  service->AddListener("key", Notes(1));
  // The exception reaches the publisher and cuts off the listeners behind. The value has been
  // stored by then, as the last check shows.
  EXPECT_THROW(service->Publish("key", "text"), InvalidCastError);
  EXPECT_THAT(calls, IsEmpty());

  // In editor mode a change of type is refused with an error before it reaches the stored value or
  // a listener.
  Define::SetEditorMode(true);
  service->Publish("key", 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("设置失败,类型不匹配:key  curType:")));
  EXPECT_EQ(*service->GetData<std::string>("key"), "text");
}

TEST_F(BusTest, ListenersReceiveTheVeryObjectOrNothing) {
  std::vector<const Panel*> seen;
  Listen(Msg::Rank, [&](const Panel* value) { seen.push_back(value); });
  Listen(Msg::Rank, [&](Ref<Panel> value) { seen.push_back(value.Get()); });
  Publish(Msg::Rank, panel);
  // A publish without a value reaches pointer listeners as null.
  Publish(Msg::Rank);
  EXPECT_THAT(seen, ElementsAre(panel.Get(), panel.Get(), nullptr, nullptr));
}

TEST_F(BusTest, AListenerMayTakeNothingOrBeACoroutine) {
  Listen(Msg::RedPoint, panel.Get(), &Panel::OnNumberLater);
  Listen(Msg::RedPoint, panel.Get(), &Panel::OnAnything);
  DataListenerComponent::Instance()->CustomDataDispatch(Msg::RedPoint, 7);
  StopListening(Msg::RedPoint, panel.Get(), &Panel::OnAnything);
  Publish(Msg::RedPoint, 8);
  RunFrames();
  // The plain listener runs at once and leaves 0, while the coroutine appends 7 in a later frame.
  // The 0 comes only once because that listener is gone before 8.
  EXPECT_THAT(panel->numbers, ElementsAre(0, 7, 8));
}

TEST_F(BusTest, EachKeyLivesOnItsService) {
  // Some keys have a service named after them, others share one, and LoginResultMsg lives under a
  // different name. Msg{131} shows that a key given by number has a name too.
  const std::tuple<Msg, const char*, std::string_view> kCases[] = {
      {Msg::UpdateGold, "UpdateGold", "UpdateGold"},
      {Msg::LoginResultMsg, "LoginResultMsg", "LoginResultData"},
      {Msg::RedPocketProgress, "RedPocketProgress", kProtoService},
      {Msg::C2C_UpdateNewUserActivityExp, "C2C_UpdateNewUserActivityExp", kCustomService},
      {Msg{131}, "WinLoadPercent", kCustomService},
  };
  for (const auto& [key, name, serviceName] : kCases) {
    Publish(key, 1);
    EXPECT_TRUE(DataListenerServer::GetService(serviceName)->ContainsKey(name)) << name;
  }
}

TEST_F(BusTest, AKeyAndItsNameAreTheSame) {
  DataListenerTools::AddData(service, Msg::Sign);
  DataListenerTools::AddListener(service, Msg::Sign, {panel.Get(), &Panel::OnNumber});
  service->SetData("Sign", 1);
  // Without a listener given, this takes away the one on the key; the value stays and can still be
  // set.
  DataListenerTools::RemoveListener(service, Msg::Sign);
  service->SetData("Sign", 2);
  EXPECT_THAT(panel->numbers, ElementsAre(1));
  EXPECT_EQ(*DataListenerTools::GetData<int>(service, Msg::Sign), 2);
}

TEST_F(BusTest, ATypedServiceCallsOneShotsAndThenTheNewestFirst) {
  // Shares its name with the fixture's service but not the value type; asking for the name with
  // yet another type finds nothing.
  const auto typed = DataListenerServer::Create<int>("Test");
  EXPECT_FALSE(DataListenerServer::GetService<bool>("Test"));
  typed->AddListenerOnce("key", [&](int value) { calls.push_back(-value); });
  EXPECT_THAT(TakeErrors(), ElementsAre("无数据,提前监听:key"));
  typed->AddData("key");
  typed->SetData("key", 1);
  // The last argument asks for the current value at once, which gives the 1. The next set then
  // runs the newer listener first: 20 before 2.
  typed->AddListener("key", [&](int value) { calls.push_back(value); }, true);
  typed->AddListener("key", [&](int value) { calls.push_back(10 * value); });
  typed->SetData("key", 2);
  EXPECT_THAT(calls, ElementsAre(-1, 1, 20, 2));
}

struct Account {
  // One visitor serves both publishing and writing out. The secret mark makes Tojson put *** in
  // place of the token.
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Level"}, self.Level);
    visit(Field{"Token", Secrecy::Secret}, self.Token);
  }

  int Level = 0;
  std::string Token;
};

TEST_F(BusTest, AJsonServicePublishesEachFieldOfARecord) {
  const auto json = MakeRef<DataListener_Json>();
  json->AddListener("Level", OnNumber());
  json->SetMap(Account{3, "abc"});
  json->SetData("Level", 4);
  EXPECT_THAT(panel->numbers, ElementsAre(3, 4));
  EXPECT_EQ(json->Tojson(), R"({"Level":4,"Token":"***"})");
}

}  // namespace
}  // namespace ZoHotfix
