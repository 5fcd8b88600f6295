#include "samples/numeric.h"

#include "core/components/event_id_type.h"
#include "core/components/game.h"
#include "core/text/format.h"

namespace ZoModel {
namespace {

constexpr float kScale = 10'000;
constexpr int32_t kKeysPerAttribute = 10;

enum Role { Base = 1, Add, Percentage, FinalAdd, FinalPercentage };

float Raised(float amount, int32_t percentage) {
  return amount * (100 + static_cast<float>(percentage) / kScale) / 100;
}

}  // namespace

int32_t NumericComponent::GetByKey(int32_t key) const {
  const auto entry = NumericDic.find(key);
  return entry == NumericDic.end() ? 0 : entry->second;
}

float NumericComponent::GetAsFloat(NumericType type) const {
  return static_cast<float>(GetAsInt(type)) / kScale;
}

void NumericComponent::Set(NumericType type, float value) {
  Set(type, Saturate<int32_t>(value * kScale));
}

void NumericComponent::Set(NumericType type, int32_t value) {
  const auto key = static_cast<int32_t>(type);
  if (std::exchange(NumericDic[key], value) != value && type >= NumericType::Max) {
    Recompute(key / kKeysPerAttribute);
  }
}

void NumericComponent::Recompute(int32_t attribute) {
  const auto read = [&](Role role) { return GetByKey(attribute * kKeysPerAttribute + role); };
  const auto sum = static_cast<float>(int64_t{read(Base)} + read(Add));
  const float subtotal = Raised(sum, read(Percentage)) + static_cast<float>(read(FinalAdd));
  const auto result = Saturate<int32_t>(Raised(subtotal, read(FinalPercentage)) * kScale);
  NumericDic[attribute] = result;
  Game::EventSystem()->Run(EventIdType::NumbericChange, GetEntity()->Id, NumericType{attribute},
                           result);
}

void NumericWatcherComponent::Load() {
  allWatchers.Clear();
  for (const auto& row : Game::EventSystem()->GetTypes<NumericWatcherAttribute>()) {
    allWatchers.Add(row.NumericType, row.create());
  }
}

void NumericWatcherComponent::Run(NumericType type, int64_t id, int32_t value) const {
  for (const Ref<INumericWatcher>& watcher : allWatchers.GetAll(type)) {
    watcher->Run(id, value);
  }
}

void NumericChangeEvent_NotifyWatcher::Run(int64_t id, NumericType type, int32_t value) {
  if (const auto watchers = Game::Scene()->GetComponent<NumericWatcherComponent>()) {
    watchers->Run(type, id, value);
  }
}

}  // namespace ZoModel
