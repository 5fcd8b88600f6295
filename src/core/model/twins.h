// The model layer's twins, by their own names.
#pragma once

#include "core/layers.h"

namespace ZoModel {

using Object = Zo::Object<Zo::ModelLayer>;
using Component = Zo::Component<Zo::ModelLayer>;
using ComponentWithId = Zo::ComponentWithId<Zo::ModelLayer>;
using Entity = Zo::Entity<Zo::ModelLayer>;
using Scene = Zo::Scene<Zo::ModelLayer>;
using ComponentType = Zo::ComponentType<Zo::ModelLayer>;
using ComponentFactory = Zo::ComponentFactory<Zo::ModelLayer>;
using ComponentQueue = Zo::ComponentQueue<Zo::ModelLayer>;
using ObjectPool = Zo::ObjectPool<Zo::ModelLayer>;
using TypeTable = Zo::TypeTable<Zo::ModelLayer>;
using EventSystem = Zo::EventSystem<Zo::ModelLayer>;
using IEvent = Zo::IEvent<Zo::ModelLayer>;
using Game = Zo::Game<Zo::ModelLayer>;
using Log = Zo::Log<Zo::ModelLayer>;
template <class... Args>
using AEvent = Zo::AEvent<Zo::ModelLayer, Args...>;

}  // namespace ZoModel
