// The self-tests of the data bus.
#include "core/bus/data_listener.h"
#include "engine/console.h"
#include "shell/self_test/unit_test.h"

namespace KwFramework::UnitTest {

namespace {

using namespace DataListener;

// Every TestBus registers under this one name, so a test relies on the one before it having
// removed its service.
constexpr const char* kService = "test";
constexpr const char* kKey = "test";
constexpr int kTen = 10;
// A listener added with these options is called for the first ten events and no more, as
// TriggerCount checks.
constexpr ListenOptions kTenTimes{.triggerNum = kTen};

struct Msg_ParamTest {
  int test1 = 1;
  int test2 = 2;
};

// A service of its own for one test.
class TestBus {
 public:
  // The key is added before any test can listen or trigger on it.
  TestBus() { service->AddData(kKey); }
  TestBus(const TestBus&) = delete;
  // Runs during unwinding too, so a failed assertion does not leave the service behind for the
  // next test.
  ~TestBus() { DataListenerServer::DelService(kService); }

  void Listen(Listener listener, ListenOptions options = {}) const {
    service->AddListener(kKey, std::move(listener), options);
  }

  void Trigger(int times, const Value& value = {}) const {
    for (int i = 0; i < times; ++i) {
      service->TriggerEvent(kKey, value);
    }
  }

  const Ref<DataListenerService> service = DataListenerServer::Create(kService);
};

void AddListener() {
  const TestBus bus;
  int count = 0;
  bus.Listen([&] { ++count; });
  bus.Trigger(100);
  Assert::Equals(count, 100);
}

// The outcome shows in the log: 10086 is sent and the listener writes 10087.
void ValuetypeParams() {
  constexpr int kSent = 10086;
  const TestBus bus;
  bus.Listen([](const int& value) { Console::Info(Format("验证值:{0}", value + 1)); }, kTenTimes);
  Console::Info(Format("发送值:{0}", kSent));
  bus.Trigger(1, kSent);
}

void ObjecttypeParams() {
  const TestBus bus;
  bus.Listen([](const std::string& value) { Console::Info("收到值:" + value); }, kTenTimes);
  bus.Trigger(1, "一零零八六");
}

// One event reaches both listeners: the typed one gets the message already unpacked, the other
// gets the bare Value and unpacks it with As. Both should log 1 and 2, the defaults of
// Msg_ParamTest.
void CustomTypeParams() {
  const auto typed = [](const Msg_ParamTest& value) {
    Console::Info(Format("直接接受类型 p1 :{0}", value.test1));
    Console::Info(Format("直接接受类型 p2 :{0}", value.test2));
  };
  const auto untyped = [](const Value& value) {
    Console::Info(Format("param1:{0}", value.As<Msg_ParamTest>().test1));
    Console::Info(Format("param2:{0}", value.As<Msg_ParamTest>().test2));
  };
  const TestBus bus;
  bus.Listen(typed, kTenTimes);
  bus.Listen(untyped, kTenTimes);
  bus.Trigger(1, Msg_ParamTest());
}

// Twenty events against a limit of ten give ten calls. The first listener is used up by then, so
// the second half counts only the one added by AddListenerOnce, which hears one event of its
// twenty.
void TriggerCount() {
  const TestBus bus;
  int count = 0;
  bus.Listen([&] { ++count; }, kTenTimes);
  bus.Trigger(2 * kTen);
  Assert::Equals(count, kTen);

  int onceCount = 0;
  bus.service->AddListenerOnce(kKey, [&] { ++onceCount; });
  bus.Trigger(2 * kTen);
  Assert::Equals(onceCount, 1, "AddOnce 测试失败");
}

void ListenerOrder() {
  const TestBus bus;
  std::vector<int> calls;
  for (const int order : {10, 1, 11}) {
    // A smaller order is called earlier, whatever the order of adding: 10, 1, 11 must come out as
    // 1, 10, 11.
    bus.Listen([&calls, order] { calls.push_back(order); }, {.order = order});
  }
  bus.Trigger(1);
  Assert::Equals(calls, std::vector{1, 10, 11});
}

void DeleteListener() {
  const TestBus bus;
  int count = 0;
  const Listener listener = [&] { ++count; };
  // The limit equals the number of rounds, so a count of 1 can come only from the removal, not
  // from the limit running out. From the second round on, RemoveListener is given a listener that
  // is already gone and must tolerate it.
  bus.Listen(listener, {.order = kTen, .triggerNum = kTen});
  for (int i = 0; i < kTen; ++i) {
    bus.Trigger(1);
    bus.service->RemoveListener(kKey, listener);
  }
  Assert::Equals(count, 1);
}

}  // namespace

TestClass DataListenerTests() {
  return {"Tests.DataListener",
          "数据监听测试",
          {
              {"AddListener", "添加监听测试", AddListener},
              {"AddListener_ValuetypeParams", "值类型测试", ValuetypeParams},
              {"AddListener_objecttypeParams", "引用类型测试", ObjecttypeParams},
              {"AddListener_CustomTypeParams", "参数类型测试", CustomTypeParams},
              {"AddListener_TriggerCount", "触发次数测试", TriggerCount},
              {"AddListener_Order", "添加顺序测试", ListenerOrder},
              {"DeleteListener", "删除监听测试", DeleteListener},
          }};
}

}  // namespace KwFramework::UnitTest
