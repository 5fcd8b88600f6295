// What nearly every window needs. docs/windows.md shows how one is written.
#pragma once

#include "core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/hotfix/gate.h"
#include "proto/fwd.h"
#include "ui/services/item_ids.h"
#include "ui/services/pictures.h"
#include "ui/services/sound_component.h"
#include "ui/window/a_window.h"
#include "ui/window/open.h"
