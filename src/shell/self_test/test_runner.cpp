/*
 * Collects test classes into a table, then runs the tests of one kind and logs how each ended.
 * Collecting must come first, because ExcuteTest only reads the table. A script's tests are
 * wrapped in the same TestClass as compiled ones, so both take one path from there on. Failure
 * travels as an exception from Assert to Run, which logs it and lets the next test go ahead.
 */
#include "shell/self_test/test_runner.h"

#include <algorithm>

#include "core/components/game.h"
#include "core/text/format.h"
#include "core/text/json_helper.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/script/script_vm_helper.h"

namespace KwFramework::UnitTest {

namespace {

constexpr const char* kHeadLine =
    "<color=red>----------------------开始测试-----------------------</color>";

// A script's test, as its declaration has recorded it.
struct DeclaredTest {
  struct Marking {
    std::string Des;
    int Order = 0;
    bool Hotfix = false;

    static void VisitFields(auto& self, auto&& visit) {
      visit(Field{"Des"}, self.Des);
      visit(Field{"Order"}, self.Order);
      visit(Field{"Hotfix"}, self.Hotfix);
    }
  };

  std::string Name;
  Marking Mark;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Name"}, self.Name);
    visit(Field{"Mark"}, self.Mark);
  }
};

TestClass TestsOf(const ScriptType& type, const std::string& description) {
  TestClass tests{type.FullName, description};
  for (const Document& item : type.table->Domain()->ToDocument(type.marks->Get("Tests")).items) {
    const auto [name, mark] = FromDocument<DeclaredTest>(item);
    const Ref<ScriptObject> body = type.table->FindMethod(name);
    // The closure holds its own reference to the method, so it can be called long after this loop.
    tests.tests.push_back({name, mark.Des, [body] { body->Call(); }, mark.Order,
                           mark.Hotfix ? TestKind::HotfixUnitTest : TestKind::UnitTest});
  }
  return tests;
}

void Run(const TestMethodData& test) try {
  test.body();
  Console::Info(Format("<color=green>执行 {0}: 成功! - {1}</color>", test.Des, test.Name));
} catch (const std::exception& error) {
  Console::Error(Format("<color=red>执行 {0}: 失败! - {1}</color>", test.Des, test.Name));
  Console::Error(error.what());
}

}  // namespace

void Assert::Log(bool ret, const std::string& failMessage) {
  if (ret) {
    return;
  }
  if (!ScriptVmHelper::IsRunning()) {
    throw std::runtime_error(failMessage);
  }
  // The message is logged here, and the bare exception then serves only to end the test. Outside
  // the script VM the message travels in the exception, and Run logs it.
  Console::Exception(std::runtime_error(failMessage));
  throw std::exception();
}

void TestRunner::RunAPIUnitTest() {
  Console::Info(kHeadLine);
  CollectTestClassData(TestType::Compiled);
  ExcuteTest(TestKind::UnitTest);
}

// Two full passes: a class with tests of both kinds has its clean-up run after each.
void TestRunner::RunHotfixUnitTest() {
  Console::Info(kHeadLine);
  CollectTestClassData(TestType::ScriptVm);
  ExcuteTest(TestKind::UnitTest);
  ExcuteTest(TestKind::HotfixUnitTest);
}

void TestRunner::CollectTestClassData(TestType testType) {
  // Assigning replaces what an earlier call collected, so classes do not pile up.
  testMethodDataMap = HotfixTypes().RowsOf<TestClass>();
  if (testType == TestType::ScriptVm) {
    for (const ScriptType& type : ScriptVmHelper::GetHotfixTypes()) {
      // A type without this mark is no test class; the mark's text is its description.
      if (const Value mark = type.marks->Get("UnitTest")) {
        testMethodDataMap.push_back(TestsOf(type, mark.As<std::string>()));
      }
    }
  }
  for (TestClass& testClass : testMethodDataMap) {
    // Stable, so tests of equal order keep their listed sequence: orders 0, 10000, 0 run as first,
    // third, second.
    std::ranges::stable_sort(testClass.tests, {}, &TestMethodData::Order);
  }
}

void TestRunner::ExcuteTest(TestKind kind) const {
  // A copy, because the erasing below must not remove tests that a pass for the other kind needs.
  for (TestClass selected : testMethodDataMap) {
    std::erase_if(selected.tests, [kind](const auto& test) { return test.kind != kind; });
    if (!selected.tests.empty()) {
      Console::Info(Format("<color=yellow>---->执行:{0} </color>", selected.FullName));
      std::ranges::for_each(selected.tests, Run);
      Guarded(selected.cleanUp);
    }
  }
}

void EditorTestRunner::OnStart() {
  // Set before Launch, so that it is in place when initialisation finishes.
  KwLauncher::Inst()->OnKwFrameInitializedForTest = [] {
    TestRunner runner;
    runner.CollectTestClassData(TestType::Compiled);
    runner.ExcuteTest(TestKind::UnitTest);
  };
  KwLauncher::Inst()->Launch();
}

void HotfixTestRunner::OnStart() {
  KwLauncher::Inst()->Launch();
}

}  // namespace KwFramework::UnitTest
