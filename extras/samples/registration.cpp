#include "samples/registration.h"

#include "core/components/event_id_type.h"
#include "samples/config/config_component.h"
#include "samples/config/global_config_component.h"
#include "samples/config/start_config.h"
#include "samples/filter_component.h"
#include "samples/numeric.h"
#include "samples/ui_component.h"
#include "samples/units/animator_component.h"
#include "samples/units/camera_component.h"
#include "samples/units/move_component.h"
#include "samples/units/opera_component.h"
#include "samples/units/turn_component.h"
#include "samples/units/unit_path_component.h"

namespace ZoModel {
namespace {

// A service that reads the tables when it is made, and again whenever they change.
template <class Service>
void AddLoader(Zo::TypeTable<typename Service::OwnLayer>& types) {
  types.Awake(&Service::Load);
  types.Load(&Service::Load);
}

void RegisterConfiguration(TypeTable& types) {
  AddLoader<ConfigComponent>(types);
  types.Awake(&GlobalConfigComponent::Awake);
  types.Stored<InnerConfig>();
  types.Stored<OuterConfig>();
  types.Stored<ClientConfig>();
  types.Stored<HttpConfig>();
  types.Stored<DBConfig>();
  types.Stored<RunServerConfig>();
}

void RegisterUnits(TypeTable& types) {
  types.Awake(&Unit::Awake);
  types.Awake(&UnitComponent::Awake);
  types.Awake(&AnimatorComponent::Awake);
  types.Update(&AnimatorComponent::Update);
  types.Update(&MoveComponent::Update);
  types.Update(&TurnComponent::Update);
  types.LateUpdate(&CameraComponent::LateUpdate);
}

}  // namespace

void RegisterSamples(TypeTable& types) {
  RegisterConfiguration(types);
  AddLoader<FilterComponent>(types);
  AddLoader<NumericWatcherComponent>(types);
  types.Event<NumericChangeEvent_NotifyWatcher>(EventIdType::NumbericChange);
  RegisterUnits(types);
}

}  // namespace ZoModel

void ZoHotfix::RegisterSamples(TypeTable& types) {
  ZoModel::AddLoader<ConfigComponent>(types);
  types.Awake(&OperaComponent::Awake);
  types.Update(&OperaComponent::Update);
  types.Awake(&UIComponent::Awake);
}
