// The rules of a run. Whole starts over HTTP are in tests/app.
#include "core/text/json_helper.h"
#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "shell/files/file_helper.h"
#include "shell/ienumerator_tool.h"
#include "shell/update/version_contorller.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;

std::string PathsOf(const std::vector<AssetItem>& items) {
  std::string paths;
  for (const AssetItem& item : items) {
    paths += item.LocalPath;
  }
  return paths;
}

class UpdateTest : public Testing::EngineTest {
 protected:
  UpdateTest() {
    Folders::SetPackaged(packaged.Path());
    Folders::SetWritable(device.Path());
    Node::Create("KwFrame").Add<IEnumeratorTool>();
  }

  std::vector<UpdateProgress> Copy(const std::vector<AssetItem>& items) {
    FileHelper::WriteAllText(packaged.Path() / "Android/h", "content");
    FileHelper::WriteAllText(AssetConfig::PathBelow(packaged.Path().string()),
                             JsonHelper::ToJson(AssetConfig{"Android", 1, "T", items}));
    std::vector<UpdateProgress> reports;
    VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                  [](const std::string& error) { FAIL() << error; });
    RunFrames(10);
    return reports;
  }

  Testing::TempFolder packaged;
  Testing::TempFolder device;
};

TEST_F(UpdateTest, FetchesWhatIsNewChangedOrMovedAndRepairsWhatIsLost) {
  using VersionContorller::CompareVersionConfig;
  AssetConfig local{"Android", 1, "", {{"1", "a"}, {"2", "b"}, {"3", "x"}, {"5", "e"}}};
  const AssetConfig server{
      "Android", 1, "", {{"1", "a"}, {"9", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}}};
  FileHelper::WriteAllText(device.Path() / "Android/a", "");

  EXPECT_EQ(PathsOf(CompareVersionConfig(local, server)), "bcd");
  EXPECT_EQ(PathsOf(VersionContorller::Repair(local, server, device.Path())), "bcde");
  EXPECT_EQ(PathsOf(CompareVersionConfig(std::nullopt, server)), "abcde");
  local.Platfrom = "iOS";
  EXPECT_EQ(PathsOf(VersionContorller::Repair(local, server, device.Path())), "");
}

TEST_F(UpdateTest, OnlyTheLastReportIsComplete) {
  using Report = UpdateProgress;
  EXPECT_THAT(Copy({}), ElementsAre(Report{1, 1, 0, 0, "T"}));
  EXPECT_FALSE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));

  EXPECT_THAT(Copy({{"h", "a", 5}}), ElementsAre(Report{0, 1, 0, 5, "T"}, Report{0, 0, 5, 5, "T"}));
  EXPECT_THAT(
      Copy({{"h", "a", 5}, {"h", "deep/er/b", -2}}),
      ElementsAre(Report{0, 2, 0, 5, "T"}, Report{0, 1, 5, 5, "T"}, Report{1, 1, 3, 5, "T"}));
  EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android/deep/er/b"),
            "040f06fd774092478d450774f5ba30c5da78acc8");
  EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "absent"), "null");
}

}  // namespace
}  // namespace KwFramework
