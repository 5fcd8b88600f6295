// An entity's attributes as whole numbers, and the watchers that hear of their changes.
#pragma once

#include <map>

#include "core/collections.h"
#include "core/components/type_table.h"

namespace ZoModel {

// From Max on, a key modifies the attribute that is a tenth of it, in the way that its last digit
// says.
enum class NumericType : int32_t {
  Speed = 1000,
  Hp,
  MaxHp,

  Max = 10000,

  SpeedBase = 10001,
  SpeedAdd,
  SpeedPct,
  SpeedFinalAdd,
  SpeedFinalPct,

  HpBase = 10011,

  MaxHpBase = 10021,
  MaxHpAdd,
  MaxHpPct,
  MaxHpFinalAdd,
  MaxHpFinalPct,
};

// Real numbers are stored in ten-thousandths, and so is every attribute that modifiers make up.
class NumericComponent : public Component {
 public:
  // 0 when it has never been set.
  int32_t GetByKey(int32_t key) const;
  int32_t GetAsInt(NumericType type) const { return GetByKey(static_cast<int32_t>(type)); }
  float GetAsFloat(NumericType type) const;

  // A modifier that changes recomputes its attribute and raises NumbericChange.
  void Set(NumericType type, int32_t value);
  void Set(NumericType type, float value);

 private:
  void Recompute(int32_t attribute);
  void OnDispose() override { NumericDic.clear(); }

  std::map<int32_t, int32_t> NumericDic;
};

class INumericWatcher {
 public:
  virtual ~INumericWatcher() = default;
  virtual void Run(int64_t id, int32_t value) = 0;
};

struct NumericWatcherAttribute {
  ZoModel::NumericType NumericType;
  Ref<INumericWatcher> (*create)();
};

// Each row gets a watcher of its own.
template <std::derived_from<INumericWatcher> Watcher>
void AddNumericWatcher(TypeTable& types, NumericType watched) {
  types.Add(
      NumericWatcherAttribute{watched, [] { return Ref<INumericWatcher>(MakeRef<Watcher>()); }});
}

class NumericWatcherComponent : public Component {
 public:
  void Load();
  // In the order of their rows.
  void Run(NumericType type, int64_t id, int32_t value) const;

 private:
  MultiMap<NumericType, Ref<INumericWatcher>> allWatchers;
};

// Hands NumbericChange to the model scene's NumericWatcherComponent, if it has one.
class NumericChangeEvent_NotifyWatcher final : public AEvent<int64_t, NumericType, int32_t> {
  void Run(int64_t id, NumericType type, int32_t value) override;
};

}  // namespace ZoModel
