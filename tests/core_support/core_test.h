// The fixture of tests that need the two layers without the shell.
#pragma once

#include "core/components/game.h"
#include "support/engine_test.h"

namespace Testing {

class CoreTest : public EngineTest {
 protected:
  CoreTest();

  // Hands the layers their tables, adds the timer and the bus owner, switches KwDebug on, and has
  // each frame drive the model layer.
  void StartLayers();

  // They begin with the core's own rows. A test adds its rows before StartLayers.
  ZoModel::TypeTable modelTypes;
  ZoHotfix::TypeTable hotfixTypes;
};

}  // namespace Testing
