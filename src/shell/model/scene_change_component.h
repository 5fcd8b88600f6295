// Loads a scene over several frames. A scene is a template below "Scenes/", which becomes a root of
// the scene tree in place of the one that was loaded before.
#pragma once

#include <optional>

#include "core/components/component.h"
#include "core/tasks/task.h"

namespace ZoModel {

class SceneChangeComponent : public Component {
 public:
  // Fails when there is no such scene. A scene that was asked for before is dropped when it
  // arrives.
  ZoTask<> ChangeSceneAsync(const std::string& sceneName);
  // From 0 to 100.
  int Process() const { return isLoaded ? 100 : 0; }
  void Finish();

  void Update();

 private:
  void OnLoaded(const std::string& sceneName, Node prototype);
  void OnDispose() override;

  std::optional<ZoTaskCompletionSource<>> tcs;
  std::string awaited;
  bool isLoaded = false;
};

}  // namespace ZoModel
