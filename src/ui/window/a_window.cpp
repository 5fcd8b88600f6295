#include "ui/window/a_window.h"

#include "engine/widgets/image.h"
#include "ui/services/sound_component.h"
#include "ui/window/open.h"

namespace KwFramework::Quelm {
namespace {

// A closed window stays loaded, but its pictures go soon unless something else still shows them:
// a player who tours the windows would otherwise hold those of the last minute's, backgrounds and
// banners of several megabytes each.
void LetGoOfPictures(Node node) {
  if (const Ref<Image> image = node.TryGet<Image>(); image && image->sprite) {
    image->sprite->LetGo();
  }
  for (const Node child : node.Children()) {
    LetGoOfPictures(child);
  }
}

}  // namespace

void AWindow::SendMessage(const UIMessageData& uiMsg) {
  for (const auto& [index, window] : OrderedMap(subWindowsMap)) {
    window->SendMessage(uiMsg);
  }
  if (const auto handler = callbackMap.find(uiMsg.Name); handler != callbackMap.end()) {
    handler->second(uiMsg.Data);
  }
}

void AWindow::Close() {
  UIComponent::Close();
  EndRoutines();
  if (const Node root = Transform()) {
    LetGoOfPictures(root);
  }
}

void AWindow::EndRoutines() {
  for (const RoutineHandle& routine : std::exchange(openRoutines, {})) {
    routine.Stop();
  }
  for (const auto& [index, window] : subWindowsMap) {
    window->EndRoutines();
  }
}

void AWindow::RegisterSubWindow(int index, Ref<AWindow> window) {
  subWindowsMap[index] = std::move(window);
}

void AWindow::AttachPanel(const Ref<AWindow>& panel, Node node) {
  // Below zero, clear of the indexes that a window picks itself.
  RegisterSubWindow(-1 - static_cast<int>(subWindowsMap.Count()), panel);
  panel->RegisterActions();
  panel->Attach(node);
}

void AWindow::SetTap(Button& button, Sound sound, Action action) {
  button.OnClick.Replace([sound, action] {
    if (sound == Sound::Click) {
      PlayClick();
    }
    action();
  });
}

void AWindow::OpensOnTap(const Ref<Button>& button, WinEnum window) {
  OnTap(button, [window] { ZoHotfix::OpenWindow(window); });
}

RoutineHandle AWindow::WhileOpen(Routine routine) {
  const RoutineHandle started = Start(std::move(routine));
  std::erase_if(openRoutines, [](const RoutineHandle& one) { return !one.IsRunning(); });
  openRoutines.push_back(started);
  return started;
}

}  // namespace KwFramework::Quelm
