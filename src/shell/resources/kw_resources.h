// The one way to an asset, by its path. Each is decoded once and then shared, so a template is
// cloned and never changed. A path that is empty, unknown or unsafe gives an empty result.
//
//   const Node row = KwResources::Load<Node>("Windows/Quelm/Mail/Row").Clone(list);
//   icon->sprite = KwResources::Load<Sprite>("Art/icons/mail");
//   KwResources::AsyncLoad<AudioClip>(path, {this, &SoundComponent::Play});
#pragma once

#include <string_view>

#include "shell/resources/res_mgr.h"

namespace KwFramework::KwResources {

// Empty, and so throwing on use, until Load has made a manager.
Ref<IResMgr>& ResLoader();

// Makes the manager that the settings name and has it read the manifest below `root`.
void Load(const std::string& root, Action onLoaded, Callback<const std::string&> onError = {});
// The same at once; a failure throws.
void LoadNow(const std::string& root);

// The forms for an asset of any kind.
Asset LoadAny(std::string_view path);
std::vector<Asset> LoadAllOfAnyKind(std::string_view path);
int AsyncLoadAny(std::string_view path, Callback<const Asset&> action);

template <class T>
Loaded<T> Load(std::string_view path) {
  return AssetAs<T>(LoadAny(path));
}

template <class T>
std::vector<Loaded<T>> LoadALL(std::string_view path) {
  std::vector<Loaded<T>> found;
  for (const Asset& asset : LoadAllOfAnyKind(path)) {
    if (Loaded<T> loaded = AssetAs<T>(asset)) {
      found.push_back(std::move(loaded));
    }
  }
  return found;
}

// Calls back in a later scheduler pass. For an unknown path it returns IResMgr::kUnknownPath and
// never calls back.
template <class T>
int AsyncLoad(std::string_view path, Callback<Loaded<T>> action) {
  return AsyncLoadAny(path, [action](const Asset& asset) { action(AssetAs<T>(asset)); });
}

// `onProcess` is told how many of how many have arrived.
std::vector<int> AsyncLoad(std::vector<std::string> paths, Callback<int, int> onProcess,
                           Callback<const AssetsByPath&> onLoadEnd);

// Gives back one load of the path, or all of them by force. Clones outlive their prototype.
void UnloadAsset(std::string_view path, bool isForceUnload = false);
// Frees an asset once its last holder lets go, whatever the counts say. Nodes are left alone.
void UnloadAsset(const Asset& asset);
void UnloadAll();

void Destroy(Node go);

void LoadCancel(int id);
void LoadCancel(std::span<const int> ids);
void LoadCancel();

}  // namespace KwFramework::KwResources
