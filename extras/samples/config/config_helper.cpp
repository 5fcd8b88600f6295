#include "samples/config/config_helper.h"

#include "engine/content/asset_folder.h"
#include "engine/storage/files.h"
#include "samples/stored_objects.h"
#include "shell/resources/asset.h"

namespace ZoModel::ConfigHelper {

using KwFramework::TextAsset;

std::string GetText(std::string_view key) {
  try {
    return ViewObjectHelper::Get<TextAsset>(StoredObjects::Get("Config"), key)->text;
  } catch (const std::exception&) {
    std::throw_with_nested(std::runtime_error(Format("load config file fail, key: {0}", key)));
  }
}

std::string GetGlobal() {
  try {
    const Node table =
        StoredObjects::WithCollector(AssetFolder(Folders::Packaged()).Template("KV"));
    const Ref<TextAsset> entry = ViewObjectHelper::Get<TextAsset>(table, "GlobalProto");
    table.DestroyNow();
    return entry->text;
  } catch (const std::exception&) {
    std::throw_with_nested(std::runtime_error("load global config file fail"));
  }
}

}  // namespace ZoModel::ConfigHelper
