/*
 * Tests the services of the samples: config tables, global and start records, entity filters,
 * numeric attributes, static method invokers and the UI registry. A test that needs rows of its
 * own adds them to modelTypes or hotfixTypes before it calls Start, which starts the layers.
 * Watchers and invoked functions leave their traces in Global<Heard>(), which the tests then
 * compare.
 */
#include <fstream>

#include "core/helpers/static_method.h"
#include "engine/storage/files.h"
#include "engine/widgets/text.h"
#include "samples/config/config_component.h"
#include "samples/config/global_config_component.h"
#include "samples/config/start_config.h"
#include "samples/filter_component.h"
#include "samples/numeric.h"
#include "samples/ui_component.h"
#include "samples_test.h"

namespace ZoModel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Services = SamplesTest;

// A minimal record. `Id` is inherited, and VisitFields ties both fields to their JSON names.
struct ShipConfig : IConfig {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
  }

  std::string Name;
};

TEST_F(Services, ACategoryHasARecordALineAndLoadsOnlyInItsOwnLayer) {
  // Both layers get the same category with the same flags, so the different results below come
  // from the layer alone: the hotfix component loads the records, the model one does not.
  AddCategory<ACategoryOf<ShipConfig>>(modelTypes, AppType::ClientH | AppType::Gate);
  AddCategory<ACategoryOf<ShipConfig>>(hotfixTypes, AppType::ClientH | AppType::Gate);
  Start();
  Node::Create("ShipConfig", Store("Config"))
      .Add<Text>()
      ->SetText(" {\"Id\":9,\"Name\":\"Kite\"} \r\n\n  \n{\"Id\":2,\"Name\":\"Wasp\"}");

  const auto config = ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::ConfigComponent>();
  // Kite is on the first line although its Id, 9, is the higher one.
  EXPECT_EQ(config->GetOne<ShipConfig>()->Name, "Kite");
  EXPECT_EQ(config->Get<ShipConfig>(2)->Name, "Wasp");
  EXPECT_EQ(config->GetAll<ShipConfig>().size(), 2);
  // In a loaded category an unknown Id gives null. In the layer without the category, below, Get
  // throws and only TryGet gives null.
  EXPECT_FALSE(config->Get<ShipConfig>(3));

  const auto other = Game::Scene()->AddComponent<ConfigComponent>();
  EXPECT_FALSE(other->TryGet<ShipConfig>(2));
  EXPECT_THAT([&] { other->Get<ShipConfig>(2); },
              testing::ThrowsMessage<std::exception>(HasSubstr("ConfigComponent not found key: ")));
}

TEST_F(Services, AMissingTextOrARepeatedIdStopsTheLoad) {
  AddCategory<ACategoryOf<ShipConfig>>(modelTypes, AppType::ClientM);
  Start();
  // Nothing is stored under "Config" yet. The failure is logged and not thrown, so the component
  // survives and can load again.
  Game::Scene()->AddComponent<ConfigComponent>();
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("load config file fail, key: ShipConfig"),
                                              HasSubstr("not found asset: Config.zip Config"))));

  // Both lines have Id 1. The error quotes the second with its leading blank, which explains the
  // two blanks in the expected message.
  Node::Create("ShipConfig", Store("Config")).Add<Text>()->SetText("{\"Id\":1}\n {\"Id\": 1}");
  Game::EventSystem()->Load();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("parser json fail:  {\"Id\": 1}")));
}

TEST_F(Services, TheGlobalRecordComesFromAPackagedTemplate) {
  Start();
  // Points the packaged folder at the writable one, so that the test can put a KV.xml there.
  Folders::SetPackaged(Folders::Writable());
  EXPECT_THROW(ConfigHelper::GetGlobal(), std::runtime_error);
  std::ofstream(Folders::Packaged() / "KV.xml")
      << R"(<node><text name="GlobalProto" text='{"AssetBundleServerUrl":"files/"}'/></node>)";
  Game::Scene()->AddComponent<GlobalConfigComponent>();
  // GetUrl appends the folder of the platform to the configured "files/".
  EXPECT_EQ(GlobalConfigComponent::Instance()->GlobalProto.GetUrl(), "files/Android/");
}

TEST_F(Services, AStartConfigIsReadWithItsComponentsAndShowsNoSecret) {
  Start();
  // "_t" names the type of each component in the list "C".
  const auto start = JsonHelper::FromJson<Ref<StartConfig>>(R"({"AppId": 3, "AppType": 4, "C": [
      {"_t": "InnerConfig", "Address": "10.0.0.5:900"}, {"_t": "HttpConfig", "AppKey": "sesame"}]})");
  EXPECT_EQ(start->AppType, AppType::Gate);
  EXPECT_EQ(start->GetComponent<InnerConfig>()->IPEndPoint, (IPEndPoint{"10.0.0.5", 900}));
  EXPECT_EQ(start->GetComponent<HttpConfig>()->AppKey, "sesame");
  // The key has been read, as the line before shows, but the text form must leave it out.
  EXPECT_THAT(start->ToString(), AllOf(HasSubstr("10.0.0.5:900"), Not(HasSubstr("sesame"))));
}

struct Herd : Entity {};
struct Legs : Component {};
struct Goal : Component {};
struct Movers : AFilter<Legs, Goal> {};
struct Foreign : AFilter<Legs> {};

TEST_F(Services, AFilterListsAnEntityOnceAndWhileItHoldsEveryComponent) {
  // The names are those of the entity that holds the FilterComponent. It is a Herd here, so
  // Foreign, registered for "Flock", stays empty although the cow has Legs.
  AddFilter<Movers>(modelTypes, "Herd");
  AddFilter<Foreign>(modelTypes, "Flock");
  Start();
  const auto filters = Game::Scene()->AddComponent<Herd>()->AddComponent<FilterComponent>();
  const auto pen = ComponentFactory::CreateWithParent<Entity>(filters, Pooled::No);
  // The cow is a child of the pen, not of the filter component itself, so it has to be found
  // through more than one level.
  const auto cow = ComponentFactory::CreateWithParent<FilterEntity>(pen, Pooled::No);
  const auto movers = [&] { return filters->GetByFilter(typeid(Movers)); };

  cow->AddComponent<Legs>();
  EXPECT_THAT(movers(), IsEmpty());
  cow->AddComponent(ComponentFactory::Create<Goal>(Pooled::No));
  EXPECT_THAT(movers(), ElementsAre(cow));
  filters->Remove(cow);
  EXPECT_THAT(movers(), IsEmpty());
  // Adding twice and then reloading must still list the cow once.
  filters->Add(cow);
  filters->Add(cow);
  filters->Load();
  EXPECT_THAT(movers(), ElementsAre(cow));
  EXPECT_THAT(filters->GetByFilter(typeid(Foreign)), IsEmpty());
  cow->RemoveComponent<Legs>();
  EXPECT_THAT(movers(), IsEmpty());
}

using Heard = std::vector<std::string>;

struct SpeedWatcher : INumericWatcher {
  void Run(int64_t id, int32_t value) override {
    Global<Heard>().push_back(Format("{0}:{1}", id, value));
  }
};

TEST_F(Services, AChangedModifierRecomputesItsAttributeAndTellsItsWatchers) {
  using enum NumericType;
  AddNumericWatcher<SpeedWatcher>(modelTypes, Speed);
  Start();
  const auto numbers =
      ComponentFactory::CreateWithId<Entity>(7, Pooled::No)->AddComponent<NumericComponent>();
  // No watcher component exists yet, so this change goes unheard.
  numbers->Set(SpeedBase, 5);
  Game::Scene()->AddComponent<NumericWatcherComponent>();
  // Three silent calls: the same base again changes nothing, Speed itself is set directly and not
  // through a modifier, and MaxHp has no watcher.
  numbers->Set(SpeedBase, 5);
  numbers->Set(Speed, 1);
  numbers->Set(MaxHpBase, 9);
  EXPECT_EQ(numbers->GetAsFloat(MaxHp), 9);
  // Values are kept times 10000. Base 5 plus 3 is 8, heard as 80000; 50 percent more makes 12, the
  // final 4 makes 16, and 25 percent less makes 12 again. The last, huge modifier stops at the
  // largest int32 and does not wrap round.
  numbers->Set(SpeedAdd, 3);
  numbers->Set(SpeedPct, 50.0f);
  numbers->Set(SpeedFinalAdd, 4);
  numbers->Set(SpeedFinalPct, -25.0f);
  numbers->Set(SpeedAdd, INT32_MAX);
  EXPECT_THAT(Global<Heard>(),
              ElementsAre("7:80000", "7:120000", "7:160000", "7:120000", "7:2147483647"));
}

void Greet(const std::string& greeting, int times) {
  Global<Heard>().push_back(Format("{0}x{1}", greeting, times));
}

TEST_F(Services, AnInvokerKeepsTheArgumentsThatACallLeavesOut) {
  const StaticMethodRow rows[] = {{"Host", "Greet", Greet}};
  ReflectedStaticMethod greet(rows, "Host", "Greet");
  greet.Run("hello", 2);
  // Only the greeting is passed, so the 2 of the previous call is used again.
  greet.Run("bye");
  EXPECT_THAT(Global<Heard>(), ElementsAre("hellox2", "byex2"));
  // Greet takes two arguments, so a third has no place to go.
  EXPECT_THROW(greet.Run("a", 1, 2), std::out_of_range);
  EXPECT_THROW(ReflectedStaticMethod(rows, "Guest", "Greet"), MissingObjectError);
}

TEST_F(Services, TheUiRegistryShowsAndDisposesByName) {
  // Create hands "Shop" and the page to UI::Awake, so its row has to be there before the layers
  // start.
  hotfixTypes.Awake(&ZoHotfix::UI::Awake);
  Start();
  const auto registry = ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::UIComponent>();
  const Node page = Node::Create("Page");
  const auto ui = ZoHotfix::ComponentFactory::Create<ZoHotfix::UI>(Pooled::No, "Shop", page);
  registry->Add(ui);
  // Adding the UI has moved its node below the UICamera.
  EXPECT_EQ(page.Path(), "Global/UICamera/Page");
  EXPECT_THROW(registry->Add(ui), std::invalid_argument);
  registry->Remove("Shop");
  // Remove disposes the UI as well as forgetting its name.
  EXPECT_TRUE(ui->IsDisposed());
  EXPECT_FALSE(registry->Get("Shop"));
}

}  // namespace
}  // namespace ZoModel
