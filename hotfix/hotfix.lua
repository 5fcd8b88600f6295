-- The code file of the script-VM mode. docs/code_files.md says what a script can use, and how it is
-- signed and delivered.

local Bridge = class("KwLauncherBridge")

function Bridge.Start(isScriptVm, isReflection)
  Compiled("KwLauncherBridge", "Start", isScriptVm, isReflection)
end

local Init = class("ZoHotfix.Init")

function Init.Start()
  Compiled("ZoHotfix.Init", "Start")
end

-- It may also have an Update and a LateUpdate.
local GameStart = class("Game.HotfixGameStart", {GameStart = 1})

function GameStart:Start()
  Compiled("Game.HotfixGameStart", "Start")
end

-- The host calls Log, to see that calls by name reach this file.
local HotfixCheck = class("HotfixCheck")

function HotfixCheck.Log() end

HotfixCheck.testclass = class("HotfixCheck.testclass")

function HotfixCheck.testclass:Init()
  self.i = 1
end

function HotfixCheck.TestAction(s, s2, callback2, callback)
  local json = Json.ToJson(new(HotfixCheck.testclass, {i = 2222}))
  Json.FromJson(json, HotfixCheck.testclass)
  callback(json)
  callback2(1, 2)
end

-- Self-tests of the VM

local Tests = class("Tests.APITest_ScriptVm", {UnitTest = "框架流程测试"})

local function isTrue(passed, failMessage)
  Compiled("KwFramework.UnitTest.Assert", "Log", passed, failMessage)
end

test(Tests, "MapTryGetTest", {Hotfix = true, Des = "测试Map try get 为null"}, function()
  local map = Json.FromJson('{"t": null}')
  local found = "str"
  found = map.t
  isTrue(found == nil, "map TryGet API 失败")
end)

local A = class("Tests.APITest_ScriptVm.A")
local B = class("Tests.APITest_ScriptVm.B", {Base = A})
local C = class("Tests.APITest_ScriptVm.C", {Base = B})

test(Tests, "TypeTest", {Hotfix = true, Des = "测试JsonHelper"}, function()
  local b, c = new(B), new(C)
  isTrue(is(b, A), "b父类判断")
  isTrue(is(b, B), "b父类2判断")
  isTrue(not is(b, C), "类型容错判断")
  isTrue(is(c, A), "c父类判断")
  isTrue(is(c, B), "c父类2判断")
  isTrue(is(c, C), "c本身判断")
end)

local JsonTestObject = class("Tests.APITest_ScriptVm.JsonTestObject")
local SubJsonTestObject = class("Tests.APITest_ScriptVm.SubJsonTestObject")

local function isSame(a, b)
  return a.id == b.id and a.s == b.s and #a.list == #b.list and a.list[1] == b.list[1]
end

test(Tests, "JsonRoundTripTest", {Hotfix = true, Des = "测试JsonHelper"}, function()
  local sent = new(JsonTestObject, {id = 1, s = "tt", list = {1}})
  sent.subObj = new(SubJsonTestObject, {id = 1, s = "tt", list = {1}})
  local read = Json.FromJson(Json.ToJson(sent), JsonTestObject)
  isTrue(isSame(sent, read) and isSame(sent.subObj, read.subObj), "JsonHelper 测试失败")
end)

test(Tests, "AwaitAsyncTest", {Hotfix = true, Des = "测试Await"}, function()
  StartRoutine(function()
    local url = Config.Current().FileServerUrl .. "/Android/GameConfig.json"
    local text = coroutine.yield(Web.Get(url))
    isTrue(text ~= nil, "测试Await Async")
    print("Async Await测试:" .. text)
  end)
end)
