// The adaptor manager's rows, with the adaptors for buttons, images, texts and nested props.
#pragma once

#include "core/namespaces.h"

namespace KwFramework::Quelm {

void RegisterAdaptors(ZoHotfix::TypeTable& types);

}  // namespace KwFramework::Quelm
