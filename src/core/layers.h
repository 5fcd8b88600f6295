// The model layer and the hotfix layer each have their own components, event system, pool and log.
// These twins are written once, here in `Zo`, as templates over the layer.
#pragma once

namespace Zo {

struct ModelLayer {};
struct HotfixLayer {};

template <class Layer>
class Object;
template <class Layer>
class Component;
template <class Layer>
class ComponentWithId;
template <class Layer>
class Entity;
template <class Layer>
class Scene;
template <class Layer>
struct ComponentType;
template <class Layer>
class ComponentFactory;
template <class Layer>
class ComponentQueue;
template <class Layer>
class ObjectPool;
template <class Layer>
class TypeTable;
template <class Layer>
class EventSystem;
template <class Layer>
class IEvent;
template <class Layer, class... Args>
class AEvent;
template <class Layer>
class Game;
template <class Layer>
class Log;

}  // namespace Zo
