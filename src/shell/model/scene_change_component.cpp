/*
 * Changes the scene by loading a template and swapping its clone in as the root. OnLoaded makes
 * the swap and sets isLoaded, and the next Update completes the task that ChangeSceneAsync
 * returned.
 */
#include "shell/model/scene_change_component.h"

#include "core/components/entity.h"
#include "engine/kit/global.h"
#include "shell/resources/kw_resources.h"

namespace ZoModel {

namespace {

struct LoadedScene {
  Node root;
};

}  // namespace

ZoTask<> SceneChangeComponent::ChangeSceneAsync(const std::string& sceneName) {
  using namespace KwFramework;
  isLoaded = false;
  awaited = sceneName;
  // The task is taken before the load starts, because a failure empties tcs before the return
  // below.
  const ZoTask<> task = tcs.emplace().Task();
  const int id = KwResources::AsyncLoad<Node>("Scenes/" + sceneName,
                                              {this, &SceneChangeComponent::OnLoaded, sceneName});
  if (id == IResMgr::kUnknownPath) {
    OnLoaded(sceneName, {});
  }
  return task;
}

void SceneChangeComponent::OnLoaded(const std::string& sceneName, Node prototype) {
  // After a request for A and then one for B, the arrival of A ends here and leaves the scene
  // alone.
  if (!tcs || sceneName != awaited) {
    return;
  }
  if (!prototype) {
    std::exchange(tcs, {})->SetException(MissingObjectError("there is no scene " + sceneName));
    return;
  }
  std::exchange(Global<LoadedScene>().root, prototype.Clone()).Destroy();
  isLoaded = true;
}

void SceneChangeComponent::Finish() {
  if (tcs) {
    // The waiter runs inside this call, and may start the next change.
    ZoTaskCompletionSource(*tcs).TrySetResult();
  }
}

void SceneChangeComponent::Update() {
  // isLoaded stays true until the next change, so Finish is called again on each frame.
  if (isLoaded) {
    Finish();
  }
}

void SceneChangeComponent::OnDispose() {
  tcs.reset();
  awaited.clear();
  isLoaded = false;
  if (const Ref<Entity> entity = GetEntity(); entity && !entity->IsDisposed()) {
    entity->RemoveComponent<SceneChangeComponent>();
  }
}

}  // namespace ZoModel
