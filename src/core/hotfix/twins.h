// The hotfix layer's twins, by their own names.
#pragma once

#include "core/layers.h"

namespace ZoHotfix {

using Object = Zo::Object<Zo::HotfixLayer>;
using Component = Zo::Component<Zo::HotfixLayer>;
using ComponentWithId = Zo::ComponentWithId<Zo::HotfixLayer>;
using Entity = Zo::Entity<Zo::HotfixLayer>;
using Scene = Zo::Scene<Zo::HotfixLayer>;
using ComponentType = Zo::ComponentType<Zo::HotfixLayer>;
using ComponentFactory = Zo::ComponentFactory<Zo::HotfixLayer>;
using ComponentQueue = Zo::ComponentQueue<Zo::HotfixLayer>;
using ObjectPool = Zo::ObjectPool<Zo::HotfixLayer>;
using TypeTable = Zo::TypeTable<Zo::HotfixLayer>;
using EventSystem = Zo::EventSystem<Zo::HotfixLayer>;
using IEvent = Zo::IEvent<Zo::HotfixLayer>;
using Game = Zo::Game<Zo::HotfixLayer>;
using Log = Zo::Log<Zo::HotfixLayer>;
template <class... Args>
using AEvent = Zo::AEvent<Zo::HotfixLayer, Args...>;

}  // namespace ZoHotfix
