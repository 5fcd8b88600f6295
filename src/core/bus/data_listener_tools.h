// A service's operations as free functions, for a key that is a member of an enumeration.
#pragma once

#include "core/bus/data_listener.h"

namespace KwFramework::DataListener::DataListenerTools {

using Service = Ref<ADataListener>;

// The key becomes a DataKey by its name, so members of two enumerations that share a name share a
// slot.
void AddData(const Service& dl, NamedEnum auto key) {
  dl->AddData(key);
}

// Does not register the key: without an earlier AddData or GetData the value is dropped with an
// error.
void SetData(const Service& dl, NamedEnum auto key, Value value, bool isTriggerCallback = true) {
  dl->SetData(key, std::move(value), isTriggerCallback);
}

void TriggerEvent(const Service& dl, NamedEnum auto key, Value value,
                  bool isTriggerCallback = true) {
  dl->TriggerEvent(key, std::move(value), isTriggerCallback);
}

template <class T>
Ref<const T> GetData(const Service& dl, NamedEnum auto key) {
  return dl->GetData<T>(key);
}

// May come before AddData; the listener then waits in the key's slot.
void AddListener(const Service& dl, NamedEnum auto key, Listener listener,
                 ListenOptions options = {}) {
  dl->AddListener(key, std::move(listener), options);
}

void AddListenerOnce(const Service& dl, NamedEnum auto key, Listener listener,
                     ListenOptions options = {}) {
  dl->AddListenerOnce(key, std::move(listener), options);
}

// The listener is matched by equality, so it can be built anew from the same owner and function.
void RemoveListener(const Service& dl, NamedEnum auto key, Listener listener) {
  dl->RemoveListener(key, std::move(listener));
}

// Without a listener to match, this drops those of other owners too.
void RemoveListener(const Service& dl, NamedEnum auto key) {
  dl->RemoveListener(key);
}

void ClearListener(const Service& dl, NamedEnum auto key) {
  dl->ClearListener(key);
}

}  // namespace KwFramework::DataListener::DataListenerTools
