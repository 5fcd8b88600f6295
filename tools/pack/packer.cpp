#include "pack/packer.h"

#include <fmt/chrono.h>

#include <set>

#include "core/text/json_helper.h"
#include "engine/clock.h"
#include "engine/storage/files.h"
#include "pack/archives.h"
#include "shell/code/code_signature.h"
#include "shell/database/path_json_data.h"
#include "shell/database/sqlite_loder.h"
#include "shell/files/file_helper.h"
#include "shell/files/zip_archive.h"
#include "shell/launcher/script_loder.h"
#include "shell/update/asset_config.h"

namespace Pack {

using namespace KwFramework;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStartFolder = "Start/";
constexpr std::string_view kLocalSettings = "LocalSettings.json";
constexpr const char* kRoutes = "Config/bezierpoints";
constexpr size_t kBytesPerKiB = 1024;
constexpr fs::perms kFileMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kFolderMode =
    kFileMode | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct Route {
  int id = 0;
  Document points = Document();

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"id"}, self.id);
    visit(Field{"points"}, self.points);
  }
};

class Packer {
 public:
  explicit Packer(const PackOptions& options)
      : options(options),
        sources(ReadSources(options.assets)),
        platformFolder(options.output / KwApplication::GetPlatformPath()) {}

  void Run() {
    RefuseForeignFolder();
    const bool isVersion1 = WriteSettings() == AssetBundleManagerVersion::V1;
    WriteStartScene();
    WriteArchives(isVersion1 ? PlanVersion1(sources) : PlanVersion2(sources));
    WriteDatabase();
    WriteCodeFile();
    WriteVersionFile();
    RemoveLeftovers();
    GiveInstalledModes();
  }

 private:
  // Whatever else the folder holds would be removed as left over.
  void RefuseForeignFolder() const {
    if (fs::exists(options.output) && !fs::is_empty(options.output) &&
        !fs::exists(options.output / kLocalSettings)) {
      throw std::runtime_error(options.output.string() + " is neither empty nor a package");
    }
  }

  AssetBundleManagerVersion WriteSettings() {
    Write(options.output / kLocalSettings,
          FileHelper::ReadAllBytes(options.settings / kLocalSettings));
    auto config = JsonHelper::FromJson<GameConfig>(
        FileHelper::ReadAllBytes(options.settings / "GameConfig.json"));
    config.AssetBundleManagerVersion =
        options.manifestVersion.value_or(config.AssetBundleManagerVersion);
    Write(options.output / "GameConfig.json",
          JsonHelper::ToJson(config, Secrets::Keep, JsonLayout::Indented));
    return config.AssetBundleManagerVersion;
  }

  void WriteStartScene() {
    for (const auto& [path, asset] : sources) {
      if (path.starts_with(kStartFolder)) {
        WriteLoose(asset);
      }
    }
  }

  void WriteLoose(const SourceAsset& asset) {
    Write(options.output / kStartFolder / asset.file, ReadAsset(asset.file));
    for (const std::string& need : asset.needs) {
      WriteLoose(sources.at(need));
    }
  }

  void WriteArchives(const ArchivePlan& plan) {
    for (const auto& [name, files] : plan.archives) {
      std::map<std::string, std::string> entries;
      for (const auto& [entry, file] : files) {
        entries[entry] = ReadAsset(file);
      }
      WriteListed("Art/" + name, ZipArchive::Make(entries));
    }
    WriteListed("Art/Config.json", plan.manifest);
  }

  void WriteDatabase() {
    std::vector<ZoHotfix::PathJsonData> rows;
    if (const auto routes = sources.find(kRoutes); routes != sources.end()) {
      for (const Route& route :
           JsonHelper::FromJson<std::vector<Route>>(ReadAsset(routes->second.file))) {
        rows.push_back({route.id, WriteJson(route.points)});
      }
    }
    // Made from nothing, so that equal rows give equal bytes.
    const fs::path draft = options.output / "draft.db";
    fs::remove(draft);
    const SQLiteService database(
        MakeRef<SQLiteConnection>(draft, SQLiteConnection::Access::ReadWriteCreate));
    database.CreateDB<ZoHotfix::PathJsonData>();
    database.InsertTable(rows);
    WriteListed(std::string(SqliteLoder::DBName), FileHelper::ReadAllBytes(draft));
  }

  void WriteCodeFile() {
    if (!options.code.empty()) {
      const std::string localPath(ScriptLoder::DLLPATH.substr(1));
      for (const char* suffix : {"", CodeSignature::kSuffix}) {
        WriteListed(localPath + suffix, FileHelper::ReadAllBytes(options.code.string() + suffix));
      }
    }
  }

  // The build time moves only when a file has changed.
  void WriteVersionFile() {
    const fs::path file = AssetConfig::PathBelow(options.output.string());
    const std::optional<std::string> before = ReadFile(file);
    versions.Time = before ? AssetConfig::Parse(*before).Time : "";
    if (JsonHelper::ToJson(versions) != before) {
      versions.Time = fmt::format("{:%Y%m%d%H%M}", fmt::gmtime(Clock::UtcMilliseconds() / 1000));
    }
    Write(file, JsonHelper::ToJson(versions));
  }

  void RemoveLeftovers() const {
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::recursive_directory_iterator(options.output)) {
      if (entry.is_regular_file() && !written.contains(entry.path().lexically_normal())) {
        leftovers.push_back(entry.path());
      }
    }
    for (const fs::path& file : leftovers) {
      fs::remove(file);
    }
  }

  // The modes of an installed program's files, whatever the builder's umask, so that any user who
  // starts the client and any web server that hands the folder out can read it. The files are
  // written through drafts that only their owner may read, and a file whose bytes have not changed
  // is not written again, so every mode is set here, which also mends what an earlier run left.
  void GiveInstalledModes() const {
    GiveMode(options.output, kFolderMode);
    for (const auto& entry : fs::recursive_directory_iterator(options.output)) {
      // The packer makes no symbolic links, and one that it finds may lead out of its folder.
      const fs::file_status status = entry.symlink_status();
      if (!fs::is_symlink(status)) {
        GiveMode(entry.path(), fs::is_directory(status) ? kFolderMode : kFileMode);
      }
    }
  }

  static void GiveMode(const fs::path& path, fs::perms mode) {
    if ((fs::symlink_status(path).permissions() & fs::perms::mask) != mode) {
      fs::permissions(path, mode, fs::perm_options::replace);
    }
  }

  std::string ReadAsset(const std::string& file) const {
    return FileHelper::ReadAllBytes(options.assets / file);
  }

  void WriteListed(const std::string& localPath, const std::string& bytes) {
    const std::string hash = FileHelper::GetHash(bytes);
    Write(platformFolder / hash, bytes);
    LinkTo(platformFolder / localPath, platformFolder / hash);
    const size_t size = (bytes.size() + kBytesPerKiB - 1) / kBytesPerKiB;
    versions.Assets.push_back({hash, localPath, static_cast<int>(size)});
  }

  // The listed files are found both by hash and by path: one file under both names, as a hard
  // link, or a copy where the file system has none.
  void LinkTo(const fs::path& name, const fs::path& file) {
    written.insert(name.lexically_normal());
    std::error_code error;
    if (fs::equivalent(name, file, error)) {
      return;
    }
    fs::create_directories(name.parent_path());
    fs::path draft = name;
    draft += ".link";
    fs::remove(draft);
    fs::create_hard_link(file, draft, error);
    if (error) {
      Write(name, FileHelper::ReadAllBytes(file));
      return;
    }
    fs::rename(draft, name);
  }

  void Write(const fs::path& file, const std::string& bytes) {
    written.insert(file.lexically_normal());
    if (ReadFile(file) != bytes) {
      FileHelper::WriteAllBytes(file, bytes);
    }
  }

  const PackOptions& options;
  const Sources sources;
  const fs::path platformFolder;
  AssetConfig versions{.Platfrom = std::string(KwApplication::GetPlatformPath()), .Version = 1};
  std::set<fs::path> written;
};

}  // namespace

void MakePackage(const PackOptions& options) {
  Packer(options).Run();
}

}  // namespace Pack
