// The framework's managers: singletons that each know a family of classes by tag and make them on
// request. A manager and its classes are rows of the hotfix layer's table:
//
//   class ScreenViewManager : public ManagerBase<ScreenViewManager, ManagerAtrribute, IScreenView>
//
//   ScreenViewManager::RegisterManager(types);
//   ScreenViewManager::Register<LoginScreen>(types, ScreenViewEnum::Login);
#pragma once

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "core/components/type_table.h"
#include "core/kw_debug.h"
#include "core/ordered_map.h"
#include "engine/kit/global.h"

namespace KwFramework {

// What a class is registered under. A manager that needs to know more derives from it.
struct ManagerAtrribute {
  static constexpr int kNoIntTag = -1;

  ManagerAtrribute(int tag) : IntTag(tag) {}
  template <class Enum>
    requires std::is_enum_v<Enum>
  ManagerAtrribute(Enum tag) : IntTag(static_cast<int>(tag)) {}
  ManagerAtrribute(std::string tag) : Tag(std::move(tag)) {}
  ManagerAtrribute(const char* tag) : Tag(tag) {}

  int IntTag = kNoIntTag;
  std::string Tag;
};

// The bridge calls each step on every manager before it goes on to the next.
class IMgr : public Shared {
 public:
  virtual void CheckTypes(const ZoHotfix::TypeTable& types) = 0;
  virtual void Init() {}
  virtual void Start() {}
};

struct ManagerRow {
  Ref<IMgr> (*instance)();
};

// T is the manager and V its attribute. Its classes derive from Base and are made from Args.
template <class T, std::derived_from<ManagerAtrribute> V, class Base, class... Args>
class ManagerBase : public IMgr {
 public:
  struct ClassData {
    V Attribute;
    std::type_index Type;
    Ref<Base> (*create)(Args...);
  };

  static Ref<T> Inst() { return Global<Slot>().manager; }

  static void RegisterManager(ZoHotfix::TypeTable& types) {
    types.Add(ManagerRow{[] { return Ref<IMgr>(Inst()); }});
  }

  template <std::derived_from<Base> Class>
  static void Register(ZoHotfix::TypeTable& types, V attribute) {
    types.Add(Describe<Class>(std::move(attribute)));
  }

  template <std::derived_from<Base> Class>
  static ClassData Describe(V attribute) {
    return {std::move(attribute), typeid(Class),
            [](Args... args) { return Ref<Base>(MakeRef<Class>(std::move(args)...)); }};
  }

  void CheckTypes(const ZoHotfix::TypeTable& types) override {
    for (const ClassData& row : types.RowsOf<ClassData>()) {
      CheckType(row);
    }
  }

  // Of two classes with one tag, the later wins.
  virtual void CheckType(const ClassData& row) {
    if (row.Attribute.IntTag != ManagerAtrribute::kNoIntTag) {
      byIntTag[row.Attribute.IntTag] = MakeRef<ClassData>(row);
    } else if (!row.Attribute.Tag.empty()) {
      byTextTag[row.Attribute.Tag] = MakeRef<ClassData>(row);
    }
  }

  // Each is empty when there is no such row.
  Ref<const ClassData> GetClassData(const ManagerAtrribute& tag) const {
    const bool isText = tag.IntTag == ManagerAtrribute::kNoIntTag;
    const auto* row = isText ? byTextTag.TryGet(tag.Tag) : byIntTag.TryGet(tag.IntTag);
    return row ? *row : nullptr;
  }
  template <class Class>
  Ref<const ClassData> GetClassData() const {
    const auto rows = GetAllClassDatas();
    const auto found = std::ranges::find(rows, std::type_index(typeid(Class)), &ClassData::Type);
    return found == rows.end() ? nullptr : MakeRef<ClassData>(*found);
  }

  // In the order of registration. Text tags count only where there is no int tag at all.
  std::vector<ClassData> GetAllClassDatas() const {
    return byIntTag.IsEmpty() ? RowsOf(byTextTag) : RowsOf(byIntTag);
  }

  Ref<Base> CreateInstance(const ClassData& row, Args... args) const {
    return row.create(std::move(args)...);
  }
  // Logs a tag that is not recorded, and returns nothing.
  Ref<Base> CreateInstance(const ManagerAtrribute& tag, Args... args) const {
    if (const Ref<const ClassData> row = GetClassData(tag)) {
      return CreateInstance(*row, std::move(args)...);
    }
    const std::string name = tag.Tag.empty() ? std::to_string(tag.IntTag) : tag.Tag;
    KwDebug::LogError("没有找到:" + name + " -" + ShortTypeName(typeid(Base)));
    return nullptr;
  }

 private:
  struct Slot {
    Ref<T> manager = MakeRef<T>();
  };

  static std::vector<ClassData> RowsOf(const auto& map) {
    std::vector<ClassData> rows;
    for (const auto& [tag, row] : map) {
      rows.push_back(*row);
    }
    return rows;
  }

  OrderedMap<int, Ref<const ClassData>> byIntTag;
  OrderedMap<std::string, Ref<const ClassData>> byTextTag;
};

}  // namespace KwFramework
