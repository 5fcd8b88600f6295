/*
 * Runs small scripts in a fresh domain and checks what crosses between them and C++: errors,
 * arguments, hook calls, events and timed routines. The fixture sets the domain up with the
 * registered adapters and binds Note, which collects text in a list that tests compare.
 */
#include "shell/script/script_adapters.h"
#include "shell/script/script_vm_setup.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptTest : public Testing::EngineTest {
 protected:
  ScriptTest() {
    TypeTable types;
    ScriptVmSetup::RegisterAdapters(types);
    ScriptVmSetup::InitScriptVm(*domain, types);
    domain->Bind("", "Note", [this](const std::string& text) { notes.push_back(text); });
  }

  Value Run(std::string_view code) { return domain->Load(code, "test"); }

  Ref<ScriptDomain> domain = ScriptDomain::Create();
  std::vector<std::string> notes;
};

TEST_F(ScriptTest, ReachesNoFileProcessOrFurtherCode) {
  // The or chain yields its first truthy operand, so a false result rules out all of these names
  // at once.
  EXPECT_FALSE(Run("return io or os or package or debug or require or load or loadfile or dofile"));
  EXPECT_THAT([&] { Run("\x1bLua"); }, testing::ThrowsMessage<ScriptError>(HasSubstr("binary")));
}

TEST_F(ScriptTest, ErrorsCrossBothWaysAndLeaveTheDomainWorking) {
  // f adds 1 after its inner call returns, so this is no tail call and the recursion exhausts the
  // stack.
  for (const char* code :
       {"error({})", "Note()", "Note(1)", "Json.FromJson('{')",
        "local t = {} t.t = t Json.ToJson(t)", "local function f() return 1 + f() end f()"}) {
    EXPECT_THROW(Run(code), ScriptError) << code;
  }
  EXPECT_FALSE(Run("return pcall(Note, 1)").As<bool>());
  const Value hostile = Run("return setmetatable({}, {__index = function() error('no') end})");
  EXPECT_THROW(hostile.As<ScriptObject>().Get("a"), ScriptError);

  domain = nullptr;
  EXPECT_THROW(hostile.As<ScriptObject>().Get("a"), MissingObjectError);
}

TEST_F(ScriptTest, AStaticMethodKeepsTheArgumentsThatAreLeftOut) {
  Run("class('A').Join = function(a, b) Note(a .. b) end");
  ScriptVmStaticMethod join(domain, "A", "Join", 2);
  join.Run("x", 1);
  // Only a is replaced; b keeps the 1 of the call before, giving z1.
  join.Run("z");
  EXPECT_THAT(notes, ElementsAre("x1", "z1"));
  EXPECT_THROW(ScriptVmStaticMethod(domain, "A", "Join", 1), MissingObjectError);
}

TEST_F(ScriptTest, AHookLooksEachMethodUpOnce) {
  Run("Hook = class('Hook') function Hook:Update() Note('update') end");
  IGameStartAdapter hook(domain->Instantiate(domain->LoadedTypes().at(0).table));
  hook.LateUpdate();
  Run("function Hook:LateUpdate() Note('late') end");
  // The first call found no LateUpdate and that result is kept, so the method added since stays
  // unheard.
  hook.LateUpdate();
  hook.Update();
  EXPECT_THAT(notes, ElementsAre("update"));
}

TEST_F(ScriptTest, RoutinesWaitListenersHearAndResourcesAreDisposed) {
  Run(R"(
    local Lock = class('Lock')
    function Lock:Dispose() Note('disposed') end
    Bus.Listen('s', 'k', function(value) Note('heard ' .. value.n) end)
    StartRoutine(function()
      local lock <close> = new(Lock)
      coroutine.yield()
      Bus.Publish('s', 'k', {n = 1})
      coroutine.yield(1)
    end))");
  EXPECT_THAT(notes, ElementsAre());
  // The routine publishes after its first yield, then waits one second: 0.9 ends inside that wait,
  // and 0.2 more passes it, so the function returns and closes lock, which calls Dispose.
  Wait(0.9);
  EXPECT_THAT(notes, ElementsAre("heard 1"));
  Wait(0.2);
  EXPECT_THAT(notes, ElementsAre("heard 1", "disposed"));
}

}  // namespace
}  // namespace KwFramework
