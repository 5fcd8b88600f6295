#include "ui/window/preload.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "core/components/game.h"
#include "engine/kit/global.h"
#include "engine/scene/behaviour.h"
#include "engine/widgets/image.h"
#include "shell/resources/kw_resources.h"
#include "ui/window/ui_manager.h"

namespace KwFramework::Quelm {

namespace {

// What a frame spends at most, beyond the step that crosses it: a large picture alone takes
// longer.
constexpr std::chrono::milliseconds kBudget{4};

struct PictureToDecode {
  Ref<Sprite> sprite;
  float scale;
};

struct Queue {
  WinEnum shown{};
  // The frame that queues has work enough of its own.
  bool isJustQueued = false;
  Node driver;
  std::deque<std::string> templates;
  std::vector<std::string> done;
  std::deque<PictureToDecode> pictures;
};

Queue& Pending() {
  return Global<Queue>();
}

// The scale at which the image is drawn on a screen of the canvas's size. A node that takes its
// size from its parent has none in a template, and such a one is mostly a background.
float DrawnScale(Node node, const Sprite& sprite) {
  const Vec2 size = node.Size();
  const Vec2 own = sprite.Size();
  if (!(size.x > 0 && size.y > 0 && own.x > 0 && own.y > 0)) {
    return 1;
  }
  return std::max(size.x / own.x, size.y / own.y);
}

void CollectPictures(Node node, std::deque<PictureToDecode>& into) {
  for (const Ref<Behaviour>& behaviour : node.Behaviours()) {
    if (const Ref<Image> image = behaviour.As<Image>(); image && image->sprite) {
      into.push_back({image->sprite, DrawnScale(node, *image->sprite)});
    }
  }
  for (const Node child : node.Children()) {
    CollectPictures(child, into);
  }
}

void Enqueue(const std::string& path) {
  Queue& queue = Pending();
  if (!path.empty() && std::ranges::find(queue.done, path) == queue.done.end() &&
      std::ranges::find(queue.templates, path) == queue.templates.end()) {
    queue.templates.push_back(path);
  }
}

class Driver : public Behaviour {
  void OnFrame() override {
    Queue& queue = Pending();
    const Ref<AWindow> shown = UIManager::Inst()->GetWindow(queue.shown);
    if (std::exchange(queue.isJustQueued, false) || !shown || !shown->IsOpen()) {
      return;
    }
    if (!PreloadAFrame()) {
      GetNode().Destroy();
    }
  }
};

}  // namespace

void PreloadWhileOpen(WinEnum shown, std::span<const WinEnum> ids) {
  Queue& queue = Pending();
  for (const WinEnum id : ids) {
    if (!UIManager::Inst()->GetWindow(id) && UIManager::Inst()->GetClassData(id)) {
      Enqueue(UIManager::Inst()->PathOf(id));
    }
  }
  queue.shown = shown;
  queue.isJustQueued = true;
  if (!queue.driver) {
    queue.driver = Node::Create("Preloader");
    queue.driver.Add<Driver>();
  }
}

void QueuePreload(std::span<const WinEnum> ids) {
  for (const auto& row : ZoHotfix::HotfixTypes().RowsOf<UIManager::ClassData>()) {
    if (std::ranges::find(ids, static_cast<WinEnum>(row.Attribute.IntTag)) != ids.end()) {
      Enqueue(row.Attribute.ResourcePath);
    }
  }
}

bool PreloadAFrame() {
  const auto start = std::chrono::steady_clock::now();
  while (PreloadStep()) {
    if (std::chrono::steady_clock::now() - start >= kBudget) {
      return true;
    }
  }
  return false;
}

bool PreloadStep() {
  Queue& queue = Pending();
  if (!queue.pictures.empty()) {
    const PictureToDecode picture = queue.pictures.front();
    queue.pictures.pop_front();
    picture.sprite->PictureFor(picture.scale);
    return true;
  }
  if (queue.templates.empty()) {
    return false;
  }
  const std::string path = std::move(queue.templates.front());
  queue.templates.pop_front();
  queue.done.push_back(path);
  // The cache keeps this load of the template, and with it the pictures, for the window.
  if (const Node prototype = KwResources::Load<Node>(path)) {
    CollectPictures(prototype, queue.pictures);
  }
  return true;
}

}  // namespace KwFramework::Quelm
