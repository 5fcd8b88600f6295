/*
 * Registers classes under number and text tags in a type table, lets the manager read the table,
 * and makes instances by tag.
 */
#include "shell/manager_base.h"

#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;

struct Shape : Shared {
  explicit Shape(int size) : size(size) {}
  int size;
};
struct Square : Shape {
  using Shape::Shape;
};
struct Disc : Shape {
  using Shape::Shape;
};

class ShapeManager : public ManagerBase<ShapeManager, ManagerAtrribute, Shape, int> {};

using ManagerBaseTest = Testing::EngineTest;

TEST_F(ManagerBaseTest, MakesTheLastClassRegisteredUnderATag) {
  Node::Create("KwFrame").Add<KwDebug>();
  ZoHotfix::TypeTable types;
  ShapeManager::Register<Square>(types, 7);
  // Takes tag 7 over from Square, as the later registration wins.
  ShapeManager::Register<Disc>(types, 7);
  ShapeManager::Register<Square>(types, "square");
  const auto manager = ShapeManager::Inst();
  manager->CheckTypes(types);

  EXPECT_EQ(manager->CreateInstance(7, 3).As<Disc>()->size, 3);
  EXPECT_TRUE(manager->CreateInstance("square", 1).As<Square>());
  EXPECT_EQ(manager->GetClassData<Disc>()->Attribute.IntTag, 7);
  // Only the number tags are counted, and 7 counts once although two classes were registered under
  // it.
  EXPECT_EQ(manager->GetAllClassDatas().size(), 1) << "int tags hide the text tags";

  // An unknown tag gives null and logs the tag with the name of the base class.
  EXPECT_FALSE(manager->CreateInstance(8, 1));
  EXPECT_THAT(TakeErrors(), ElementsAre("没有找到:8 -Shape"));
}

}  // namespace
}  // namespace KwFramework
