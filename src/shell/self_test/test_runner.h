// Runs the self-tests, and writes a coloured line for each to the log.
#pragma once

#include "engine/scene/behaviour.h"
#include "shell/self_test/unit_test.h"

namespace KwFramework::UnitTest {

// `ScriptVm` adds the script's test classes to the compiled ones, as a script stands on those.
enum class TestType { Compiled, ScriptVm };

class TestRunner {
 public:
  void RunAPIUnitTest();
  void RunHotfixUnitTest();

  void CollectTestClassData(TestType testType);
  void ExcuteTest(TestKind kind) const;

 private:
  std::vector<TestClass> testMethodDataMap;
};

using ScriptVmTestRunner = TestRunner;

// For a start scene without the loading screen: launches, and runs the compiled tests once the
// managers are initialised.
class EditorTestRunner : public Behaviour {
  void OnStart() override;
};

// Only launches. The bridge runs the tests of a script, if the settings ask for that.
class HotfixTestRunner : public Behaviour {
  void OnStart() override;
};

}  // namespace KwFramework::UnitTest
