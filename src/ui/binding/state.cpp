/*
 * Gives states access to their members by name and a queue of changed names. The member lists are
 * shared by all instances of a class, while the queue belongs to one state.
 */
#include "ui/binding/state.h"

#include <map>

#include "engine/kit/global.h"

namespace KwFramework::Quelm {
namespace {

struct StateFactory {
  std::map<std::type_index, StateMembers> StateCahce;
};

}  // namespace

const StateMembers& AStateBase::Members() const {
  // typeid of *this is the derived class, so each props class gets its own list.
  const auto [entry, isNew] = Global<StateFactory>().StateCahce.try_emplace(typeid(*this));
  if (isNew) {
    ListMembers(entry->second);
  }
  return entry->second;
}

Value AStateBase::GetValue(const std::string& fieldName) const {
  const StateMember* member = Members().TryGet(fieldName);
  return member ? member->get(*this) : nullptr;
}

void AStateBase::SetValue(const std::string& fieldName, const Value& value) {
  if (const StateMember* member = Members().TryGet(fieldName)) {
    member->set(*this, value);
  }
  // The mark follows the set, so a value of the wrong type throws before anything is queued.
  SetPropertyChange(fieldName);
}

void AStateBase::SetAllPropertyChanged() {
  changes.clear();
  for (const auto& [name, member] : Members()) {
    changes.push_back(name);
  }
}

std::optional<std::string> AStateBase::GetPropertyChange() {
  if (changes.empty()) {
    return std::nullopt;
  }
  std::string name = std::move(changes.front());
  changes.pop_front();
  return name;
}

}  // namespace KwFramework::Quelm
