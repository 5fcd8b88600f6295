#include "core/registration.h"

#include "core/bus/data_listener_component.h"
#include "core/components/type_table.h"
#include "core/tasks/timer_component.h"
#include "core/tasks/zo_cancellation_token_source.h"

void ZoModel::RegisterCore(TypeTable& types) {
  types.Update(&TimerComponent::Update);
  types.Awake(&ZoCancellationTokenSource::Awake);
  types.Awake(&ZoCancellationTokenSource::AwakeWithDelay);
}

void ZoHotfix::RegisterCore(TypeTable& types) {
  types.Awake(&DataListenerComponent::Awake);
}
