/*
 * Runs the event system's passes over small components whose hooks write into a shared journal, so
 * that a test can check which hooks ran and in what order. The fixture's constructor fills both
 * type tables and then starts the layers; a test creates components, runs frames or single passes,
 * and compares the journal with the lines it expects. Reading the journal empties it, so an
 * expectation covers only what came since the last read.
 */
#include "core/components/event_id_type.h"
#include "core_support/core_test.h"

namespace ZoModel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Journal = std::vector<std::string>;

void Note(std::string text) {
  Global<Journal>().push_back(std::move(text));
}

Journal TakeNotes() {
  return std::exchange(Global<Journal>(), {});
}

struct Drone : Component {
  void Awake() { Note("awake"); }
  // Writes no note, so a drone created with a name first shows up in the journal at its start.
  void AwakeNamed(const std::string& newName) { name = newName; }
  void AwakeWithNumbers(int64_t whole, float real) {
    Note(std::to_string(whole) + " " + std::to_string(static_cast<int>(real)));
  }
  void AwakeWithLeader(Ref<Component> leader) { Note(leader ? "led" : "alone"); }
  void Start() { Note("start " + name); }
  void Update() {
    Note("update " + name);
    // The callback is moved out before it runs, so it runs once and outlives a drone that disposes
    // itself inside it. An empty Action does nothing when called.
    std::exchange(onUpdate, {})();
  }
  void LateUpdate() { Note("late " + name); }
  void Load() { Note("load " + name); }

  std::string name;
  Action onUpdate;
};

// Hooks registered for Drone don't reach this subclass: a Scout leaves no start, update or late
// line.
struct Scout : Drone {};

struct HotfixDrone : ZoHotfix::Component {
  void Update() { Note("hotfix update"); }
};

// Only Destroy runs for a Scout, though Load stands first among the bases; in ScoutAwakeSystem it
// is Awake, again the second. The order of the bases doesn't decide.
struct ScoutSystem : LoadSystem<Scout>, DestroySystem<Scout> {
  void Load(Scout&) override { Note("scout load"); }
  void Destroy(Scout&) override { Note("scout destroy"); }
};

struct ScoutAwakeSystem : UpdateSystem<Scout>, AwakeSystem<Scout, int> {
  void Update(Scout&) override { Note("scout update"); }
  void Awake(Scout&, int number) override { Note("scout " + std::to_string(number)); }
};

// Throws after its note, to show that the hotfix handler of the same event still runs.
struct ModelHandler : AEvent<int, bool> {
  void Run(int, bool) override {
    Note("model");
    throw std::runtime_error("model failed");
  }
};

struct HotfixHandler : ZoHotfix::AEvent<int, bool> {
  void Run(int id, bool isOn) override { Note("hotfix " + std::to_string(isOn ? id : -id)); }
};

class EventSystemTest : public Testing::CoreTest {
 protected:
  EventSystemTest() {
    modelTypes.Awake(&Drone::Awake);
    modelTypes.Awake(&Drone::AwakeNamed);
    modelTypes.Awake(&Drone::AwakeWithNumbers);
    modelTypes.Awake(&Drone::AwakeWithLeader);
    modelTypes.Start(&Drone::Start);
    modelTypes.Update(&Drone::Update);
    modelTypes.LateUpdate(&Drone::LateUpdate);
    modelTypes.Load(&Drone::Load);
    modelTypes.System<ScoutSystem>();
    modelTypes.System<ScoutAwakeSystem>();
    modelTypes.Event<ModelHandler>(EventIdType::BatteryUnLock);
    hotfixTypes.Update(&HotfixDrone::Update);
    hotfixTypes.Event<HotfixHandler>(EventIdType::BatteryUnLock);
    // StartLayers copies hotfixTypes as it stands, so a row added later wouldn't reach the hotfix
    // layer.
    StartLayers();
  }

  template <class T = Drone>
  static Ref<T> Create(auto... args) {
    return ComponentFactory::Create<T>(Pooled::Yes, args...);
  }
};

TEST_F(EventSystemTest, AwakeRunsTheSystemsThatTakeTheArguments) {
  const auto leader = Create();
  Create(500, 2);
  Create(leader);
  Create(nullptr);
  EXPECT_EQ(Create("by name")->name, "by name");
  EXPECT_THAT(TakeNotes(), ElementsAre("awake", "500 2", "led", "alone"));

  // No Awake of Drone takes a bool, and 1 << 40 doesn't fit the int that Scout's takes. Each
  // component is still made, at the cost of one log entry.
  log.clear();
  Create(true);
  Create<Scout>(int64_t{1} << 40);
  EXPECT_THAT(TakeNotes(), IsEmpty());
  EXPECT_THAT(log, testing::SizeIs(2));
}

TEST_F(EventSystemTest, ASystemServesOneClassUnderItsFirstHook) {
  const auto scout = Create<Scout>(3);
  // Its Update leaves no note, because the frames drive the model layer's passes only.
  ZoHotfix::Game::Scene()->AddComponent<HotfixDrone>();
  RunFrames();
  Game::EventSystem()->Load();
  scout->Dispose();
  EXPECT_THAT(TakeNotes(), ElementsAre("scout 3", "scout destroy"));
}

TEST_F(EventSystemTest, AComponentMadeInAPassIsUpdatedInItAndStartedInTheNext) {
  Create("a")->onUpdate = [] { Create("b"); };
  RunFrames();
  EXPECT_THAT(TakeNotes(), ElementsAre("start a", "update a", "update b", "late a", "late b"));
  RunFrames();
  EXPECT_THAT(TakeNotes(), ElementsAre("start b", "update a", "update b", "late a", "late b"));
}

TEST_F(EventSystemTest, APassSurvivesThrowingAndDisposing) {
  // The exchange in Drone::Update has already emptied onUpdate when this throws, so "a" stays in
  // the pass and updates normally the next time.
  Create("a")->onUpdate = [] { throw std::runtime_error("stalled"); };
  // Raw pointers, so that the lambda below keeps neither drone alive. With b outside the pool, "c
  // again" gets c's object back.
  Drone* b = ComponentFactory::Create<Drone>(Pooled::No, "b").Get();
  Drone* c = Create("c").Get();
  b->onUpdate = [b, c] {
    b->Dispose();
    c->Dispose();
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(Create("c again").Get(), c);
  };
  // Starts the three by hand and drops their notes, so the next list holds updates alone.
  Game::EventSystem()->Start();
  TakeNotes();

  Game::EventSystem()->Update();
  EXPECT_THAT(TakeNotes(), ElementsAre("update a", "update b", "update c again"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stalled")));
  Game::EventSystem()->Update();
  EXPECT_THAT(TakeNotes(), ElementsAre("start c again", "update a", "update c again"));
}

TEST_F(EventSystemTest, AModelEventAlsoReachesHotfixHandlersButNotTheOtherWay) {
  Game::EventSystem()->Run(EventIdType::BatteryUnLock, 3, true);
  ZoHotfix::Game::EventSystem()->Run(EventIdType::BatteryUnLock, 4, false);
  Game::EventSystem()->Run("nobody listens");
  EXPECT_THAT(TakeNotes(), ElementsAre("model", "hotfix 3", "hotfix -4"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("model failed")));

  // One argument too few, then a string where the handler takes an int: both are reported as
  // errors, not thrown at the caller.
  ZoHotfix::Game::EventSystem()->Run(EventIdType::BatteryUnLock, 3);
  ZoHotfix::Game::EventSystem()->Run(EventIdType::BatteryUnLock, "3", true);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NotImplemented"), HasSubstr("InvalidCast")));
}

TEST_F(EventSystemTest, ASecondDiscoveryRefilesEverythingAndRunsTheLoadPass) {
  struct Watcher {
    int id;
  };
  const auto drone = Create("a");
  // Creating the drone has already registered it.
  EXPECT_THROW(Game::EventSystem()->Add(drone), InvalidOperationError);

  TypeTable editorTypes;
  editorTypes.Add(Watcher{7});
  Game::EventSystem()->Add(DLLType::Editor, editorTypes);
  Game::EventSystem()->Run(EventIdType::BatteryUnLock, 3, true);
  // A single "model" shows that the handlers were refilled, not added twice. The hotfix handler is
  // no longer reached from the model's event.
  EXPECT_THAT(TakeNotes(), ElementsAre("load a", "model"));
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
  EXPECT_THAT(Game::EventSystem()->GetTypes<Watcher>(), ElementsAre(testing::FieldsAre(7)));
}

}  // namespace
}  // namespace ZoModel
