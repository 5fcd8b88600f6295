/*
 * Follows components and entities through their lives: creation, disposal, return to the pool, the
 * closing of a layer, and the way to a document and back. The traced types write their names into
 * a global journal when they are destroyed, so a test can check both the order and that nothing is
 * destroyed twice. A reference may outlive the disposal of its object, which lets the tests look
 * at disposed objects.
 */
#include <sstream>

#include "core/components/object_pool.h"
#include "core/text/serialization.h"
#include "core_support/core_test.h"

// In Tavrel, which shows that game code there means the hotfix twins.
namespace Tavrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

static_assert(std::same_as<Component, Zo::Component<Zo::HotfixLayer>>);

using Journal = std::vector<std::string>;

template <class Base>
struct Traced : Base {
  // Runs only when a name is passed at creation. An object from the pool that is created without
  // one keeps its old name, and the pool tests recognize it by that.
  void Awake(std::string newName) { name = std::move(newName); }
  void Destroy() {
    // The name goes in before the callback, so it is recorded even when the callback throws.
    Global<Journal>().push_back(name);
    onDestroy();
  }

  std::string name;
  Action onDestroy;
};

struct Ship : Traced<Entity> {};
struct Gun : Traced<Component> {};
struct Shield : Traced<Component> {};
struct Ghost : Component, HideInHierarchy {};

struct Cargo : Component, ISerializeToEntity {
  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Tons"}, self.tons); }
  int tons = 0;
};

class ComponentTest : public Testing::CoreTest {
 protected:
  // The types are registered before the layers start. Only Cargo is stored, which decides what an
  // entity's document may hold.
  ComponentTest() {
    Trace<Ship>();
    Trace<Gun>();
    Trace<Shield>();
    hotfixTypes.Stored<Cargo>();
    StartLayers();
  }

  template <class T>
  void Trace() {
    hotfixTypes.Awake<T>(&T::Awake);
    hotfixTypes.Destroy<T>(&T::Destroy);
  }

  Journal& destroyed = Global<Journal>();
};

TEST_F(ComponentTest, AnEntityIsDisposedBeforeItsComponentsAndEachOnlyOnce) {
  const auto ship = ComponentFactory::Create<Ship>(Pooled::No, "ship");
  const auto gun = ship->AddComponent<Gun>("gun");
  const auto shield = ship->AddComponent<Shield>("shield");
  // Disposing again from inside the disposal must do nothing, or the ship would appear twice in
  // the journal.
  ship->onDestroy = {ship.Get(), &Ship::Dispose};
  // Removing the shield here has no effect yet, as its turn comes after the gun. The exception is
  // logged and must not keep the shield from being disposed.
  gun->onDestroy = [&] {
    ship->RemoveComponent<Shield>();
    EXPECT_FALSE(shield->IsDisposed());
    throw std::runtime_error("jammed");
  };
  const Node view = gun->ViewObject;
  EXPECT_EQ(view.Path(), "Global/Ship/Gun");
  EXPECT_EQ(ship->Id, ship->InstanceId());

  ship->Dispose();
  ship->Dispose();
  EXPECT_THAT(destroyed, ElementsAre("ship", "gun", "shield"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("jammed")));
  EXPECT_TRUE(ship->IsDisposed() && gun->IsDisposed() && shield->IsDisposed());
  EXPECT_THAT(ship->GetComponents(), IsEmpty());
  EXPECT_EQ(gun->GetEntity(), ship);
  // The view goes with the next frames and not within Dispose.
  RunFrames();
  EXPECT_FALSE(view);
}

TEST_F(ComponentTest, AnEntityHoldsOneComponentOfAClass) {
  const auto scene = Game::Scene();
  const auto gun = scene->AddComponent<Gun>("first");
  EXPECT_THAT([&] { scene->AddComponent<Gun>("second"); },
              testing::ThrowsMessage<InvalidOperationError>(
                  "AddComponent, component already exist, id: 0, component: Gun"));
  EXPECT_EQ(scene->GetComponent<Gun>(), gun);
  EXPECT_FALSE(scene->GetComponent<Shield>());
  EXPECT_FALSE(scene->AddComponent<Ghost>()->ViewObject);

  scene->RemoveComponent<Gun>();
  EXPECT_TRUE(gun->IsDisposed());
  EXPECT_FALSE(scene->GetComponent<Gun>());
}

TEST_F(ComponentTest, AComponentMayBeDisposedInsideItsOwnCallback) {
  Gun* gun = Game::Scene()->AddComponent<Gun>("gun").Get();
  // The scene gives up the gun inside the gun's own callback, and the next line still writes to
  // it, so the running call has to keep its owner alive. The journal has the old name because
  // Destroy ran before that write.
  const Action remove(gun, [gun] {
    Game::Scene()->RemoveComponent<Gun>();
    gun->name = "still there";
  });
  remove();
  EXPECT_THAT(destroyed, ElementsAre("gun"));
  EXPECT_FALSE(remove);
}

TEST_F(ComponentTest, ThePoolHandsOutTheOldestThatNobodyHolds) {
  std::vector<Ref<Gun>> guns;
  for (const char* name : {"held", "x", "y"}) {
    guns.push_back(ComponentFactory::Create<Gun>(Pooled::Yes, name));
  }
  const int64_t lastId = guns.back()->InstanceId();
  // Belongs to the life that ends below. The object itself comes back from the pool, but under a
  // new instance id, and the action must stay dead.
  const Action fromLastLife(guns[1].Get(), [] {});
  for (const auto& gun : guns) {
    gun->Dispose();
  }
  EXPECT_EQ(guns[0]->ViewObject.Path(), "Global/ObjectPool/Guns/Gun");
  // Lets go of x and y but keeps the first gun, which the pool has to pass over although it is the
  // oldest.
  guns.resize(1);

  const auto x = ComponentFactory::Create<Gun>(Pooled::Yes);
  EXPECT_EQ(x->name, "x");
  EXPECT_GT(x->InstanceId(), lastId);
  EXPECT_FALSE(fromLastLife);
  EXPECT_EQ(RefTo(x.Get()), x);
  EXPECT_EQ(ComponentFactory::Create<Gun>(Pooled::Yes)->name, "y");
  // Only the held gun is left in the pool, so a new one is made, and it has no name.
  EXPECT_EQ(ComponentFactory::Create<Gun>(Pooled::Yes)->name, "");
  EXPECT_TRUE(guns[0]->IsDisposed());

  guns.clear();
  // With the last outside reference gone, the gun that was passed over is handed out.
  EXPECT_EQ(ComponentFactory::Create<Gun>(Pooled::Yes)->name, "held");
}

TEST_F(ComponentTest, APooledEntityRecyclesItsComponentsUntilThePoolIsCleared) {
  const auto ship = ComponentFactory::CreateWithId<Ship>(42, Pooled::Yes, "ship");
  EXPECT_EQ(ship->Id, 42);
  // The components were added without a word about pooling and follow their entity into the pool.
  // Unlike an unpooled one, the gun keeps its view there.
  ship->AddComponent<Gun>("gun");
  ship->AddComponent<Shield>("shield");
  ship->Dispose();
  RunFrames();

  const auto gun = Game::ObjectPool()->Fetch<Gun>();
  EXPECT_EQ(gun->name, "gun");
  EXPECT_TRUE(gun->ViewObject);
  Game::ObjectPool()->Clear();
  // Clear has dropped the old shield, so this is a new one without a name.
  EXPECT_EQ(Game::ObjectPool()->Fetch<Shield>()->name, "");
}

TEST_F(ComponentTest, ClosingALayerDisposesItsSceneAndLeavesTheOther) {
  const auto modelScene = ZoModel::Game::Scene();
  const auto scene = Game::Scene();
  scene->AddComponent<Gun>("gun");
  Game::Close();
  EXPECT_THAT(destroyed, ElementsAre("gun"));
  // Asking for the scene after Close makes a new one. The registrations outlast it, as the name
  // given to the new gun shows.
  EXPECT_NE(Game::Scene(), scene);
  EXPECT_EQ(Game::Scene()->Name, "ClientH");
  EXPECT_EQ(Game::Scene()->AddComponent<Gun>("again")->name, "again");
  EXPECT_FALSE(modelScene->IsDisposed());
  EXPECT_EQ(modelScene->Id, modelScene->InstanceId());
}

TEST_F(ComponentTest, AnEntitysDocumentHoldsItsIdAndItsStoredComponents) {
  const auto ship = ComponentFactory::CreateWithId<Ship>(7, Pooled::No);
  ship->AddComponent<Gun>();
  ship->AddComponent<Cargo>()->tons = 3;
  // The gun is left out because its type is not stored. For the same reason a document that names
  // a Gun is refused below.
  EXPECT_EQ(ship->ToString(), R"({"_id":7,"C":[{"_t":"Cargo","Tons":3}]})");

  const auto copy = BsonHelper::FromBson<Ref<Ship>>(BsonHelper::ToBson(ship));
  EXPECT_EQ(copy->Id, 7);
  EXPECT_EQ(copy->GetComponent<Cargo>()->tons, 3);
  EXPECT_EQ(copy->GetComponent<Cargo>()->Parent(), copy);
  EXPECT_FALSE(copy->GetComponent<Gun>());
  EXPECT_THROW(JsonHelper::FromJson<Ref<Ship>>(R"({"C":[{"_t":"Gun"}]})"), FormatError);
}

TEST_F(ComponentTest, AStreamGivesBackOneDocumentAtATime) {
  const auto cargo = ComponentFactory::Create<Cargo>(Pooled::No);
  std::stringstream stream;
  for (cargo->tons = 1; cargo->tons <= 2; ++cargo->tons) {
    BsonHelper::ToBson(cargo, stream);
  }
  const ComponentType& type = ComponentType::Of<Cargo>();
  // Nine bytes end inside the first document. The other stream holds just a BSON length, the
  // largest a signed 32-bit number can have, with nothing behind it; both must end in a
  // FormatError.
  std::istringstream cutShort(stream.str().substr(0, 9));
  std::istringstream hugeSize("\xFF\xFF\xFF\x7F");

  EXPECT_EQ(BsonHelper::FromStream<Ref<Cargo>>(stream)->tons, 1);
  EXPECT_EQ(BsonHelper::FromStream(type, stream).As<Cargo>()->tons, 2);
  // Both documents have been read, and an exhausted stream is an error, not an empty result.
  EXPECT_THROW(BsonHelper::FromStream(type, stream), FormatError);
  EXPECT_THROW(BsonHelper::FromStream(type, cutShort), FormatError);
  EXPECT_THROW(BsonHelper::FromStream(type, hugeSize), FormatError);
  // The loop left tons at 3, one past the last value written to the stream.
  EXPECT_EQ(JsonHelper::FromJson(type, cargo->ToString()).As<Cargo>()->tons, 3);
}

}  // namespace
}  // namespace Tavrel
