/*
 * Checks the collections and the helpers for ids, bytes, enums, settings, files and programs, one
 * small scenario a test. Most expectations concern edges: a clash, an absent key, a value that
 * doesn't fit, a failing program. Each test builds what it needs, with files kept in a temporary
 * folder.
 */
#include <signal.h>

#include "core/bus/msg.h"
#include "core/collections.h"
#include "core/helpers/app_type.h"
#include "core/helpers/byte_helper.h"
#include "core/helpers/env.h"
#include "core/helpers/file_helper.h"
#include "core/helpers/id_generater.h"
#include "core/helpers/object_helper.h"
#include "core/helpers/process_helper.h"
#include "core/helpers/random_helper.h"
#include "core/helpers/string_helper.h"
#include "core/helpers/view_object_helper.h"
#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace ZoModel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::ThrowsMessage;

using HelpersTest = Testing::EngineTest;

// Checked while compiling, so a renumbered flag stops the build.
static_assert(static_cast<int>(AppType::AllServer) == 67108991);
static_assert(AppTypeHelper::Is(AppType::ClientM | AppType::Gate, AppType::AllServer));

TEST_F(HelpersTest, ADoubleMapIgnoresAClashOnEitherSide) {
  DoubleMap<int, char> map;
  map.Add(1, 'A');
  map.Add(2, 'A');
  map.Add(1, 'B');
  EXPECT_THAT(map.Values(), ElementsAre('A'));
  // Succeeds only if the two ignored calls left no half entry behind, neither key 2 nor value 'B'.
  map.Add(2, 'B');
  EXPECT_TRUE(map.Contains(1, 'B'));
  map.RemoveByValue('A');
  EXPECT_THAT(map.Keys(), ElementsAre(2));
  // An absent value gives the key type's default, 0.
  EXPECT_EQ(map.GetKeyByValue('A'), 0);
}

TEST_F(HelpersTest, AMultiMapDropsAKeyWithItsLastValue) {
  MultiMap<int, char> map;
  EXPECT_THROW(map.First(), InvalidOperationError);
  map.Add(9, 'z');
  map.Add(5, 'x');
  map.Add(5, 'x');
  // A value that the key lacks changes nothing. Of two equal values one call removes one, so key 5
  // lasts until the second removal.
  EXPECT_FALSE(map.Remove(5, 'z'));
  EXPECT_TRUE(map.Remove(5, 'x'));
  EXPECT_EQ(map.FirstKey(), 5);
  EXPECT_TRUE(map.Remove(5, 'x'));
  EXPECT_EQ(map.FirstKey(), 9);
  EXPECT_THAT(map.GetAll(5), IsEmpty());

  map.Remove(9);
  map.Add(1, 'a');
  map.Add(2, 'b');
  // A list that kept what 9 held, or that 1 and 2 shared, would show 'z' or 'a' here.
  EXPECT_THAT(map.GetAll(2), ElementsAre('b'));
}

TEST_F(HelpersTest, OrderedMapsKeepTheOrderOfAddition) {
  OrderedMap<int, int> rewards{{6, 1}, {2, 1}};
  // An absent key is appended with 0 and becomes 5; the present key 6 goes from 1 to 6 and keeps
  // its place at the front.
  rewards[1] += 5;
  rewards[6] += 5;
  EXPECT_THROW(rewards.Add(2, 9), std::invalid_argument);
  EXPECT_THAT(std::vector(rewards.begin(), rewards.end()),
              ElementsAre(Pair(6, 6), Pair(2, 1), Pair(1, 5)));

  QueueDictionary<std::string, int> queue;
  queue.Enqueue("b", 1);
  queue.Enqueue("a", 2);
  queue.Dequeue();
  EXPECT_EQ(queue.FirstKey(), "a");
  // Reading an absent key throws here, where OrderedMap would add it.
  EXPECT_THROW(queue["b"], std::out_of_range);
}

TEST_F(HelpersTest, ASingleCanUseItselfWhileItStarts) {
  struct Counter : Single<Counter> {
    // Ins() must already return this object while Init runs; if it began another one, the calls
    // would never end.
    void Init() override { ++Ins().inits; }
    int inits = 0;
  };
  Counter::Ins();
  EXPECT_EQ(Counter::Ins().inits, 1);
}

TEST_F(HelpersTest, IdsCarryTheApplicationAndTheSecond) {
  EXPECT_EQ(IdGenerater::GenerateInstanceId(), 1);
  // The seconds sit above a 16-bit counter, which stands at 1 for the first id.
  EXPECT_EQ(IdGenerater::GenerateId(), (kStartOfTest / 1000 << 16) + 1);
  IdGenerater::SetAppId(-3);
  // A negative application id must come back with its sign.
  EXPECT_EQ(IdGenerater::GetAppId(IdGenerater::GenerateId()), -3);
  EXPECT_EQ(RandomHelper::RandomNumber(5, 5), 5);
}

TEST_F(HelpersTest, BytesAreWrittenLowFirstAndSurviveHex) {
  std::vector<uint8_t> bytes(4);
  ByteHelper::WriteTo(bytes, 1, uint16_t{0x12AB});
  // Four bytes don't fit at offset 3, but the one that does is written before the throw, which is
  // why the text below ends in FF and not 00.
  EXPECT_THROW(ByteHelper::WriteTo(bytes, 3, -1), std::out_of_range);
  EXPECT_EQ(ByteHelper::ToHex(bytes), "00AB12FF");
  EXPECT_EQ(StringHelper::HexToBytes(ByteHelper::ToHex(bytes, "x2")), bytes);
  // An odd number of digits and a character that is no digit fail with different exceptions.
  EXPECT_THROW(StringHelper::HexToBytes("abc"), std::invalid_argument);
  EXPECT_THROW(StringHelper::HexToBytes("0g"), FormatError);
}

TEST_F(HelpersTest, LookUpsSayWhatWentWrong) {
  using ZoHotfix::Msg;
  EXPECT_EQ(EnumHelper::FromString<Msg>("Rank"), Msg{28});
  EXPECT_EQ(EnumHelper::EnumIndex<Msg>(132), -1);

  Env env;
  EXPECT_FALSE(env.Get<int>(EnvKey::ChannelError));
  env.Set(EnvKey::ChannelError, 7);
  EXPECT_EQ(*env.Get<int>(EnvKey::ChannelError), 7);
  EXPECT_THAT([&] { env.Get<bool>(EnvKey::ChannelError); },
              ThrowsMessage<InvalidCastError>("不能把int转换为bool"));
}

struct Collector : Behaviour {
  template <class T>
  T Get(std::string_view key) const {
    return GetNode().Find(key);
  }
};

TEST_F(HelpersTest, AMissingReferenceNamesItsObjectAndKey) {
  const Node panel = Node::Create("Panel");
  const Node title = Node::Create("Title", panel);
  // Called twice: without a Collector on the panel it throws, and once one is added it finds the
  // child by its name.
  const auto get = [&] { return ViewObjectHelper::Get<Node, Collector>(panel, "Title"); };
  EXPECT_THAT(
      get, ThrowsMessage<MissingObjectError>("获取Panel的ReferenceCollector key失败, key: Title"));
  panel.Add<Collector>();
  EXPECT_EQ(get(), title);
}

TEST_F(HelpersTest, AFolderIsCopiedAnywhereButIntoItself) {
  const Testing::TempFolder temp;
  const auto art = temp.Path() / "art";
  const auto copy = temp.Path() / "art2";
  WriteFileAtomically(art / "a/inner", "abc");
  WriteFileAtomically(art / "z", "");
  WriteFileAtomically(copy / "a/inner", "old");
  // The target starts with art2 but resolves to a folder inside art, so comparing the text of the
  // paths would miss it. The copy to art2 below must pass, though its path also begins with that
  // of art.
  EXPECT_THROW(FileHelper::CopyDirectory(art, copy / "../art/a"), InvalidOperationError);

  FileHelper::CopyDirectory(art, copy);
  std::vector<std::string> files;
  FileHelper::GetAllFiles(files, copy);
  // The files of a folder come before those of its subfolders.
  EXPECT_THAT(files, ElementsAre(copy / "z", copy / "a/inner"));
  // The MD5 of "abc", so the "old" content was replaced.
  EXPECT_EQ(MD5Helper::FileMD5(copy / "a/inner"), "900150983cd24fb0d6963f7d28e17f72");

  FileHelper::CleanDirectory(copy);
  // The folder itself must remain, as is_empty throws for a missing path.
  EXPECT_TRUE(is_empty(copy));
}

TEST_F(HelpersTest, AFailedProgramIsReportedWithWhatItWrote) {
  const Testing::TempFolder temp;
  // The argument reaches the program whole; a shell would have split it at the semicolon.
  ProcessHelper::Run("touch", {"a; b"}, temp.Path(), true);
  EXPECT_TRUE(exists(temp.Path() / "a; b"));
  EXPECT_THROW(ProcessHelper::Run("./absent", {}, temp.Path()), std::runtime_error);

  Guarded([] { ProcessHelper::Run("sh", {"-c", "printf 1; printf 2 >&2; exit 3"}, "/", true); });
  // The message ends with the standard output, then the error output.
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("dir: /, command: sh -c"),
                                                       testing::EndsWith(": 1 2"))));
}

// The game blocks the signals that end it for a thread of its own; a program that it starts gets
// none blocked, or it could not be ended.
TEST_F(HelpersTest, AProgramStartsWithNoSignalBlocked) {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigset_t before;
  // A new program inherits the mask of the thread that starts it, so Run has to clear these two
  // itself.
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  const Testing::TempFolder temp;
  // Not a shell, which would clear its mask itself.
  ProcessHelper::Run("cp", {"/proc/self/status", "status"}, temp.Path(), true);
  // Restored before the check, so the test thread doesn't keep them blocked.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_THAT(Engine::ReadFile(temp.Path() / "status").value_or(""),
              HasSubstr("\nSigBlk:\t0000000000000000\n"));
}

}  // namespace
}  // namespace ZoModel
