/*
 * Lists by hand what each layer is built from. Two functions fill a layer's type table by calling
 * the folders' registration functions in turn, and two give the component rows for that layer's
 * scene. Registering and adding are separate steps: Init::OnStart first gives the model's table to
 * the event system and then adds the model's rows. The order of the calls and of the rows is part
 * of the content, so a new entry needs a considered place.
 */
#include "app/tables.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "account/model/registration.h"
#include "account/model/skin_component.h"
#include "account/model/user_component.h"
#include "account/windows/registration.h"
#include "activities/model/novice_component.h"
#include "activities/model/registration.h"
#include "activities/windows/registration.h"
#include "app/code_files.h"
#include "app/start_hooks.h"
#include "battle/field/fire_component.h"
#include "battle/field/game_background_component.h"
#include "battle/field/plane_component.h"
#include "battle/field/player_component.h"
#include "battle/field/registration.h"
#include "battle/field/touch_fire_component.h"
#include "battle/heroes/damage_text.h"
#include "battle/heroes/progress_bar.h"
#include "battle/heroes/registration.h"
#include "battle/model/db_component.h"
#include "battle/model/registration.h"
#include "battle/model/world_boss_component.h"
#include "battle/windows/registration.h"
#include "core/bus/data_listener_component.h"
#include "core/registration.h"
#include "core/tasks/timer_component.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/model/registration.h"
#include "lobby/windows/registration.h"
#include "net/messages/message_dispatcher_component.h"
#include "net/messages/opcode_type_component.h"
#include "net/model/network_component.h"
#include "net/registration.h"
#include "shell/debug/debugger_server_process_manager.h"
#include "shell/model/player.h"
#include "shell/model/resources_component.h"
#include "shell/registration.h"
#include "shop/model/exchange_component.h"
#include "shop/model/red_packet_component.h"
#include "shop/model/registration.h"
#include "shop/windows/registration.h"
#include "ui/behaviours/ui_animator_host_component.h"
#include "ui/dialogs/registration.h"
#include "ui/services/effect_component.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/services/registration.h"
#include "ui/services/sound_component.h"

namespace App {

namespace {

// The layer is taken from T itself, so one template serves both lists, and a component of the
// other layer does not compile in a list because its row has another pointer type. The pointers
// lead to rows that the lists do not own.
template <class T>
auto Row() {
  return &Zo::ComponentType<typename T::OwnLayer>::template Of<T>();
}

}  // namespace

// Builds a new table on each call and gives it to the caller.
ZoModel::TypeTable MakeModelTypes() {
  ZoModel::TypeTable types;
  ZoModel::RegisterCore(types);
  ZoModel::RegisterNet(types);
  ZoModel::RegisterShell(types);
  ZoModel::RegisterUi(types);
  ZoModel::RegisterHeroes(types);
  return types;
}

// The start hooks go in first, and the models and the battle field come before the windows. At
// least one place in this order matters, as the note on the heroes says, so add a new call to its
// group without moving the others.
ZoHotfix::TypeTable MakeHotfixTypes() {
  ZoHotfix::TypeTable types;
  RegisterStartHooks(types);
  ZoHotfix::RegisterCore(types);
  // Ahead of the net's handlers, so that the mode is there when its first list is published.
  ZoHotfix::RegisterHeroes(types);
  ZoHotfix::RegisterNet(types);
  ZoHotfix::RegisterUi(types);
  KwFramework::DebuggerServerProcessManager::RegisterManager(types);
  RegisterCodeFileSupport(types);
  Tavrel::UI::RegisterDialogs(types);
  ZoHotfix::RegisterAccountModel(types);
  ZoHotfix::RegisterBattleModel(types);
  ZoHotfix::RegisterBattleField(types);
  ZoHotfix::RegisterLobbyModel(types);
  ZoHotfix::RegisterShopModel(types);
  ZoHotfix::RegisterActivitiesModel(types);
  Tavrel::RegisterAccountWindows(types);
  Tavrel::RegisterBattleWindows(types);
  Tavrel::RegisterLobbyWindows(types);
  Tavrel::RegisterShopWindows(types);
  Tavrel::RegisterActivitiesWindows(types);
  return types;
}

// ReplaceSceneComponents walks this list twice, to remove and then to add. A row taken out of it
// is therefore no longer removed from the scene either. The components are added from top to
// bottom, the timer first and the sound last.
std::vector<const ZoModel::ComponentType*> ModelComponents() {
  return {
      Row<ZoModel::TimerComponent>(),
      Row<ZoModel::NetOuterComponent>(),
      Row<ZoModel::ResourcesComponent>(),
      Row<ZoModel::PlayerComponent>(),
      Row<ZoModel::UiAnimatorHostComponent>(),
      Row<ZoModel::DamageTextComponent>(),
      Row<ZoModel::EffectComponent>(),
      Row<ZoModel::OpcodeTypeComponent>(),
      Row<ZoModel::MessageDispatcherComponent>(),
      Row<ZoModel::SoundComponent>(),
  };
}

// DataListenerComponent stands fourth, so the three rows above it must not listen to the bus from
// their Awake, while ChargeComponent and the rows below it may. Names that the model's list has
// too, such as PlayerComponent, are this layer's own classes here.
std::vector<const ZoHotfix::ComponentType*> HotfixComponents() {
  return {
      Row<ZoHotfix::OpcodeTypeComponent>(),
      Row<ZoHotfix::MessageDispatcherComponent>(),
      Row<ZoHotfix::DBComponent>(),
      // Whatever listens to the bus from its Awake comes after this one.
      Row<ZoHotfix::DataListenerComponent>(),
      Row<ZoHotfix::ChargeComponent>(),
      Row<ZoHotfix::FlyingComponent>(),
      Row<ZoHotfix::ProgressBarComponent>(),
      Row<ZoHotfix::UserComponent>(),
      Row<ZoHotfix::ItemGetComponent>(),
      Row<ZoHotfix::ExchangeComponent>(),
      Row<ZoHotfix::BagComponent>(),
      Row<ZoHotfix::RedPacketComponent>(),
      Row<ZoHotfix::NoviceComponent>(),
      Row<ZoHotfix::MiningGameComponent>(),
      Row<ZoHotfix::SkinComponent>(),
      Row<ZoHotfix::WorldBossComponent>(),
      Row<ZoHotfix::PlaneComponent>(),
      Row<ZoHotfix::FireComponent>(),
      Row<ZoHotfix::TouchFireComponent>(),
      Row<ZoHotfix::PlayerComponent>(),
      Row<ZoHotfix::GameBackgroundComponent>(),
  };
}

}  // namespace App
