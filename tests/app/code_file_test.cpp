// The game started from a signed code file, and the developers' start scenes.
#include "core/text/json_helper.h"
#include "engine/storage/files.h"
#include "engine/widgets/button.h"
#include "game_support/game_test.h"
#include "shell/code/code_signature.h"
#include "shell/database/sqlite_loder.h"
#include "shell/files/file_helper.h"
#include "shell/resources/kw_resources.h"
#include "shell/script/script_vm_helper.h"
#include "shell/settings/config.h"
#include "shell/update/asset_config.h"

namespace KwFramework {
namespace {

namespace fs = std::filesystem;
using App::StartScene;
using Drive::Boot;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kCodeFile = "Android/Hotfix/hotfix.dll";
constexpr const char* kVersionFile = "/Android/Android_VersionConfig.json";

// It plays from a copy of the package, whose settings and code it can change.
class CodeFileTest : private Engine::TempFolder, public Testing::GameTest {
 protected:
  // TempFolder is the first base, so Path() exists before GameTest is given it. The members are
  // ready before this body runs, which lets it copy from built and put the public half of key into
  // the copied settings, where Signed's signatures can then be checked against it.
  CodeFileTest() : GameTest({.packaged = Path()}) {
    fs::copy(built / "packaged", Path(), fs::copy_options::recursive);
    TrustKey(CodeSignature::PublicKeyOf(key));
  }

  // Leaves out the base's own SetUp, so that each test can prepare the package before it chooses
  // how to start.
  void SetUp() override {}

  void TrustKey(const std::string& publicKey) {
    Document settings = ParseJson(*ReadFile(Path() / "LocalSettings.json"));
    // keys and items run in parallel, so the position of the name gives the item. A missing name
    // gives the position past the end, where at() throws instead of changing another setting.
    settings.items.at(std::ranges::find(settings.keys, "CodePublicKey") - settings.keys.begin())
        .text = publicKey;
    FileHelper::WriteAllText(Path() / "LocalSettings.json", WriteJson(settings));
  }

  void Package(HotfixCodeRunMode mode, const std::string& code) {
    auto config = JsonHelper::FromJson<GameConfig>(*ReadFile(Path() / "GameConfig.json"));
    config.CodeRoot = AssetLoadPath::Persistent;
    config.CodeRunMode = mode;
    FileHelper::WriteAllText(Path() / "GameConfig.json", JsonHelper::ToJson(config));
    FileHelper::WriteAllBytes(Path() / kCodeFile, code);
    FileHelper::WriteAllText(Path() / (kCodeFile + std::string(".sig")), Signed(code));
  }

  // The signature is passed separately so that a test can pair code with one made for other bytes.
  // Each call begins from the package's own list on disk, so a second offer replaces the first
  // instead of adding to it.
  void OfferUpdate(const std::string& code, const std::string& signature) {
    AssetConfig versions = AssetConfig::Parse(*ReadFile(AssetConfig::PathBelow(Path().string())));
    for (const auto& [suffix, bytes] : {std::pair("", code), std::pair(".sig", signature)}) {
      versions.Assets.push_back(
          {FileHelper::GetHash(bytes), std::string("Hotfix/hotfix.dll") + suffix, 1});
      // Served under the hash of the very bytes sent, so even changed code matches its listed hash
      // and only the signature can give it away.
      Standin().Http().Replace("/Android/" + FileHelper::GetHash(bytes), bytes);
    }
    Standin().Http().Replace(kVersionFile, JsonHelper::ToJson(versions));
  }

  void ExpectRefusal(const std::string& reason) {
    StartClient(Boot::Full);
    EXPECT_TRUE(WaitUntil(
        [&] { return TextOf("Window_Loading/Slider/Text").starts_with("启动失败"); }, 60));
    EXPECT_THAT(TextOf("Window_Loading/Slider/Text"), HasSubstr(reason));
    // One matcher means exactly one exception: a second failure on the way to the refusal fails
    // the test too.
    EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr(reason)));
    EXPECT_FALSE(WaitUntilRunning(0.5));
  }

  std::string Signed(const std::string& code) const { return CodeSignature::Sign(code, key); }

  // Counts entries, not occurrences: an entry that holds the piece twice counts once.
  size_t CountLogged(std::string_view piece) const {
    return std::ranges::count_if(
        log, [&](const auto& entry) { return entry.text.find(piece) != std::string::npos; });
  }

  // Must stay declared before script and module, which are read through it during initialisation.
  const fs::path built = Folders::Packaged().parent_path();
  const std::string script = FileHelper::ReadAllBytes(built / "hotfix/hotfix.lua");
  const std::string module = FileHelper::ReadAllBytes(built / "hotfix/hotfix.so");
  const std::string key = CodeSignature::NewPrivateKey();
};

TEST_F(CodeFileTest, AScriptReachesTheLobbyAndASignedUpdateTakesEffect) {
  Package(HotfixCodeRunMode::ByScriptVm, script);
  Restart(Boot::Full);
  EXPECT_TRUE(Logged("解释执行:True"));
  LogIn();

  // The appended Update looks for the button each time, since the login window may not be there
  // yet. The check for Counter keeps it from adding a second component and a second click handler.
  const std::string update = script + R"(
    local Counter = class("Counter")
    function Counter:Awake() self.frames = 0 end
    function Counter:Update() self.frames = self.frames + 1 end

    function GameStart:Update()
      local button = Scene.Find("Window_Login/btnLogin")
      if button and not button:GetComponent(Counter) then
        local counter = button:AddComponent(Counter)
        button:SetScale({x = 0.5, y = 0.5})
        button:GetComponent("Engine.Button"):OnClick(function() print("counted", counter.frames > 0) end)
      end
    end)";
  OfferUpdate(update, Signed(update));
  Restart(Boot::Full);
  Wait(0.5);
  EXPECT_EQ(Find("Window_Login/btnLogin").Scale().x, 0.5f);
  LogIn();
  // Lua's print puts a tab between its arguments. True means the scripted component's own Update
  // had run before the click, and a count of one that a single handler was attached.
  EXPECT_EQ(CountLogged("counted\ttrue"), 1);
}

TEST_F(CodeFileTest, AModuleReachesTheLobby) {
  Package(HotfixCodeRunMode::ByReflection, module);
  Restart(Boot::Full);
  EXPECT_TRUE(Logged("代码模块已启动"));
  EXPECT_FALSE(ScriptVmHelper::IsRunning());
  LogIn();
}

TEST_F(CodeFileTest, WithOneByteChangedNothingOfItRuns) {
  Package(HotfixCodeRunMode::ByScriptVm, script);
  // The two prints differ in one digit, and the signature belongs to the other one. The print
  // comes first, so running even the start of the script would show in the log.
  OfferUpdate("print('ran 2')\n" + script, Signed("print('ran 1')\n" + script));
  ExpectRefusal("签名无效");
  Snapshot("Window_Loading-refused");
  EXPECT_FALSE(Logged("ran 2"));

  Package(HotfixCodeRunMode::ByReflection, module);
  std::string changed = module;
  changed.back() ^= 1;
  OfferUpdate(changed, Signed(module));
  ExpectRefusal("签名无效");
  EXPECT_FALSE(Logged("代码模块已启动"));
}

TEST_F(CodeFileTest, EveryOtherReasonNotToStartIsShownToo) {
  Package(HotfixCodeRunMode::ByScriptVm, script);
  // The code is unchanged and correctly signed, but with a key that the settings don't name.
  OfferUpdate(script, CodeSignature::Sign(script, CodeSignature::NewPrivateKey()));
  ExpectRefusal("签名无效");
  OfferUpdate("local a = 1", Signed("local a = 1"));
  ExpectRefusal("HotfixCheck.Log");

  Package(HotfixCodeRunMode::ByReflection, module);
  // The server still offers the signed "local a = 1" under the code file's name, so the module
  // mode gets text that it cannot load.
  ExpectRefusal("代码模块无法加载");
  // Comes last because the changed settings stay in the copy for any later start.
  TrustKey("");
  ExpectRefusal("CodePublicKey");
}

TEST_F(CodeFileTest, TheSelfTestsPassAndLeaveTheGameAsItWas) {
  // A test that fails on purpose shows that a failure is counted and named, and that the others
  // still run.
  Package(HotfixCodeRunMode::ByScriptVm, script + R"(
    test(Tests, "Broken", {Des = "故障"}, function() isTrue(false, "on purpose") end))");
  StartClient(Boot::Full, StartScene::HotfixTests);
  ASSERT_TRUE(WaitUntilRunning());
  Wait(1);
  GameConfig config = *Config::Current();
  config.IsExcuteHotfixUnitTest = true;
  Config::Inst()->SetNewConfig(MakeRef<GameConfig>(config));
  SqliteLoder::LoadOnRuntime(PackagedFolder().string());
  // Connection and dialog are held across the run, to be compared afterwards with what the game
  // then has.
  const auto connection = SqliteLoder::Connection();
  const Node dialog = KwResources::Load<Node>("Kit/Dialog");
  Wait(3.5);
  EXPECT_FALSE(Logged("开始测试"));

  ASSERT_TRUE(WaitUntil([&] { return Logged("Async Await测试:{"); }, 2));
  EXPECT_EQ(CountLogged("成功! - "), 27);
  EXPECT_EQ(CountLogged("失败! - "), 1);
  EXPECT_TRUE(Logged("执行 故障: 失败! - Broken"));
  EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("on purpose")));
  EXPECT_TRUE(SqliteLoder::Connection() == connection && connection->IsOpen());
  EXPECT_EQ(KwResources::Load<Node>("Kit/Dialog"), dialog);
  LogIn();
}

TEST_F(CodeFileTest, TheTestSceneRunsTheCompiledTests) {
  StartClient(Boot::Full, StartScene::EditorTests);
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(CountLogged("成功! - "), 23);
  EXPECT_EQ(CountLogged("失败! - "), 0);

  // Without the script VM, the setting runs no tests.
  GameConfig config = *Config::Current();
  config.IsExcuteHotfixUnitTest = true;
  Config::Inst()->SetNewConfig(MakeRef<GameConfig>(config));
  // Longer than the 3.5 + 2 seconds within which the script's tests have begun in the test above.
  Wait(6);
  EXPECT_FALSE(Logged("开始测试"));
  EXPECT_EQ(CountLogged("成功! - "), 23);
}

TEST_F(CodeFileTest, ThePreLaunchWindowFetchesEverythingAnewAfterAFailure) {
  const AssetConfig versions =
      AssetConfig::Parse(*ReadFile(AssetConfig::PathBelow(PackagedFolder().string())));
  const std::string lastFile = "/Android/" + versions.Assets.back().HashName;
  const auto says = [&](std::string_view piece) {
    return WaitUntil(
        [&] { return TextOf("text_DownloadProcess").find(piece) != std::string::npos; }, 60);
  };
  // A leftover that no list names: it must be gone even though this first download fails.
  FileHelper::WriteAllText(DataFolder() / "Android/stale", "");
  Standin().Http().Fail(lastFile);
  StartClient(Boot::Full, StartScene::Preconfig);
  Wait(0.1);
  Snapshot("WindowPreconfig");
  TypeInto("WindowPreconfig/InputField", "127.0.0.1:" + std::to_string(Standin().Http().Port()));
  Tap("btn_Download");
  ASSERT_TRUE(says("500"));
  EXPECT_FALSE(fs::exists(DataFolder() / "Android/stale"));
  EXPECT_FALSE(WaitUntilRunning(0.5));

  Standin().Http().Restore(lastFile);
  // The second tap comes straight after the first and must not upset the download or the launch.
  Tap("btn_Download");
  Tap("btn_Download");
  ASSERT_TRUE(says("下载完毕"));
  ASSERT_TRUE(WaitUntilRunning());
  for (const AssetItem& item : versions.Assets) {
    EXPECT_TRUE(fs::exists(DataFolder() / "Android" / item.LocalPath)) << item.LocalPath;
  }
  LogIn();
  EXPECT_FALSE(IsShown("WindowPreconfig"));
}

TEST_F(CodeFileTest, ThePreLaunchWindowLaunchesOnceAndThenGoes) {
  StartClient(Boot::Full, StartScene::Preconfig);
  Wait(0.1);
  const auto pass = Find("btn_Pass").Get<Button>();
  // Raised twice with no wait between, so the second arrives while the first launch is still under
  // way; the start is logged once all the same.
  pass->OnClick.Raise();
  pass->OnClick.Raise();
  Wait(3.1);
  EXPECT_TRUE(App::IsRunning());
  EXPECT_EQ(CountLogged("内置code模式!"), 1);
  EXPECT_FALSE(Node::FindAnywhere("WindowPreconfig"));
}

}  // namespace
}  // namespace KwFramework
