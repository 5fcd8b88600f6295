// Who sees which names without a prefix. Everyone sees the engine and the model layer; `ZoHotfix`
// and `Tavrel` also see the launcher framework. Where a name has twins, `ZoModel` and `KwFramework`
// mean the model layer's, and `ZoHotfix` and `Tavrel` the hotfix layer's.
//
// Write code inside these namespaces: `using namespace ZoHotfix` would bring in both twins.
#pragma once

#include "core/hotfix/twins.h"
#include "core/model/twins.h"

namespace Engine {}

namespace ZoModel {
using namespace Engine;
}

namespace Zo {
using namespace ZoModel;
}

namespace KwFramework {
using namespace ZoModel;
namespace DataListener {}
}  // namespace KwFramework

namespace ZoHotfix {
using namespace KwFramework;
using namespace KwFramework::DataListener;
}  // namespace ZoHotfix

namespace Tavrel {
using namespace ZoHotfix;

// A twin that is declared elsewhere needs such a line too, or it is ambiguous here.
using ZoHotfix::AEvent;
using ZoHotfix::Component;
using ZoHotfix::ComponentFactory;
using ZoHotfix::ComponentQueue;
using ZoHotfix::ComponentType;
using ZoHotfix::ComponentWithId;
using ZoHotfix::Entity;
using ZoHotfix::EventSystem;
using ZoHotfix::Game;
using ZoHotfix::IEvent;
using ZoHotfix::Log;
using ZoHotfix::Object;
using ZoHotfix::ObjectPool;
using ZoHotfix::Scene;
using ZoHotfix::TypeTable;
}  // namespace Tavrel
