/*
 * Checks references, callbacks, signals, values and suspended coroutines, mostly around two small
 * shared objects. Counter shows by its total which calls arrived, and Sleeper stores the frame of
 * its own coroutine, so object and coroutine hold each other. The cases turn on lifetime: a
 * callback falls silent once its owner has gone, while a coroutine keeps its object until it ends
 * or is torn down.
 */
#include "engine/kit/coroutine.h"
#include "engine/kit/global.h"
#include "engine/kit/signal.h"
#include "engine/kit/value.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kit = Testing::EngineTest;

struct Counter : Shared, HasInstance<Counter> {
  using HasInstance::BecomeInstance;

  void Add(int amount) { total += amount; }
  void Double() { total *= 2; }

  int total = 0;
};

struct Eager {
  struct promise_type : KeepAlive {
    using KeepAlive::KeepAlive;
    Eager get_return_object() { return {}; }
    std::suspend_never initial_suspend() { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
};

// Waits on a frame that it holds itself.
struct Sleeper : Shared {
  struct Nap : std::suspend_always {
    // The coroutine runs up to this wait as soon as it is called, then leaves its handle in the
    // very object it keeps alive. That ring lasts until the frame is resumed to its end or
    // Teardown breaks it.
    void await_suspend(std::coroutine_handle<> handle) { *slot = SuspendedFrame(handle); }
    SuspendedFrame* slot;
  };

  Eager Sleep() { co_await Nap{.slot = &frame}; }

  SuspendedFrame frame;
};

TEST_F(Kit, AnEmptyReferenceThrows) {
  EXPECT_THROW(Ref<Counter>()->Double(), MissingObjectError);
  EXPECT_THROW(Counter::Instance()->Double(), MissingObjectError);

  auto counter = MakeRef<Counter>();
  counter->BecomeInstance();
  EXPECT_EQ(Counter::Instance(), counter);
  counter = nullptr;
  EXPECT_FALSE(Counter::Instance());
}

TEST_F(Kit, ACallbackBindsArgumentsAndEndsWithItsOwner) {
  auto counter = MakeRef<Counter>();
  const Callback<int> add(counter.Get(), &Counter::Add);
  add(1);
  // The bound 10 takes the place of the 99, and Double drops the argument altogether: 1 + 10 is
  // 11, doubled 22.
  Callback<int>(counter.Get(), &Counter::Add, 10)(99);
  Callback<int>(counter.Get(), &Counter::Double)(99);
  EXPECT_EQ(counter->total, 22);

  const auto other = MakeRef<Counter>();
  EXPECT_TRUE(add == Callback<int>(counter.Get(), &Counter::Add));
  EXPECT_FALSE(add == Callback<int>(other.Get(), &Counter::Add));

  counter = nullptr;
  EXPECT_FALSE(add);
  add(1);
}

TEST_F(Kit, ASignalSurvivesListenersThatThrowOrDestroyIt) {
  auto signal = std::make_unique<Signal<int>>();
  int heard = 0;
  (*signal)([&] { signal.reset(); });
  (*signal)([] { throw std::runtime_error("broken listener"); });
  (*signal)([&](int value) { heard = value; });

  // The first listener destroys the signal during this call, so Raise has to reach the other two
  // without the signal object.
  signal->Raise(7);

  EXPECT_EQ(heard, 7);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken listener")));
}

TEST_F(Kit, AValueIsCheckedAndSharesWhatItWasGiven) {
  EXPECT_EQ(Value("text").As<std::string>(), "text");
  // The type must match exactly: an int is not widened to int64_t.
  EXPECT_THROW(Value(1).As<int64_t>(), InvalidCastError);
  EXPECT_THROW(Value().As<int>(), InvalidCastError);

  const auto counter = MakeRef<Counter>();
  EXPECT_EQ(Value(counter).TryAs<Shared>(), counter.Get());
  EXPECT_EQ(Value(counter).TryAs<Sleeper>(), nullptr);
  EXPECT_EQ(Value(counter.Member(&Counter::total)).TryAs<int>(), &counter->total);
}

TEST_F(Kit, ACoroutineKeepsItsObjectUntilItEndsOrTeardown) {
  const auto startSleeping = [] {
    const auto sleeper = MakeRef<Sleeper>();
    sleeper->Sleep();
    return WeakRef<Sleeper>(sleeper);
  };
  const WeakRef<Sleeper> woken = startSleeping();
  const WeakRef<Sleeper> forgotten = startSleeping();

  // The temporary from Lock holds the sleeper until the statement ends, so the coroutine may drop
  // its own hold inside Resume.
  woken.Lock()->frame.Resume();
  EXPECT_FALSE(woken.Lock());
  EXPECT_TRUE(forgotten.Lock());

  Teardown();
  EXPECT_FALSE(forgotten.Lock());
}

}  // namespace
}  // namespace Engine
