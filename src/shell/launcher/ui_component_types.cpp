#include "shell/launcher/ui_component_types.h"

#include "core/components/game.h"
#include "core/components/type_table.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace KwFramework::ScriptVmHelper {

namespace {

void Store(const UIComponentType& type) {
  UIComponentTypes()[type.FullName] = type;
}

template <class... Widgets>
void StoreAll() {
  (Store(UIComponentType::Of<Widgets>()), ...);
}

}  // namespace

std::map<std::string, UIComponentType>& UIComponentTypes() {
  return Global<std::map<std::string, UIComponentType>>();
}

void CollectUIComponentTypes() {
  StoreAll<Button, Image, InputField, LayoutGroup, ListView, Scrollbar, ScrollView, Slider, Text,
           TextFitter, Toggle, ToggleGroup>();
  for (const UIComponentType& type : HotfixTypes().RowsOf<UIComponentType>()) {
    Store(type);
  }
}

}  // namespace KwFramework::ScriptVmHelper
