/*
 * Defines which keys a bound value can be sent to on buttons, images, texts and nodes, and enters
 * these adaptors in the type table. Each constructor files its actions by key, and
 * AComponentAdaptor later looks them up. The node adaptors go further down the tree: they hand
 * nested props to SetComponentValue for a node or for a parent's children, and show as many
 * children as a list has elements.
 */
#include "ui/binding/adaptors.h"

#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "shell/resources/kw_resources.h"
#include "ui/behaviours/ibutton.h"
#include "ui/binding/component_value_adaptor_manager.h"

namespace KwFramework::Quelm {
namespace {

class ComponentAdaptor_Button : public AComponentAdaptor {
 public:
  ComponentAdaptor_Button() {
    OnWidgetKey("AddListener", AddListener);
    // "onClick" replaces the listeners, while "AddListener" adds to them. The old ones go even
    // when the value holds no Action, so such a value leaves the button without any.
    OnWidgetKey<Button>("onClick", [](Button& button, const Value& action) {
      button.OnClick.Clear();
      AddListener(button, action);
    });
  }

 private:
  static void AddListener(Button& button, const Value& value) {
    if (const auto* action = value.TryAs<Action>()) {
      button.OnClick(*action);
    }
  }
};

class ComponentAdaptor_IButton : public AComponentAdaptor {
 public:
  ComponentAdaptor_IButton() {
    OnWidgetKey("AddListener", AddListener);
    // Replaces the listeners as for Button, but through the IButton's own list.
    OnWidgetKey<IButton>("onClick", [](IButton& button, const Value& action) {
      button.onClick.RemoveAllListeners();
      AddListener(button, action);
    });
  }

 private:
  static void AddListener(IButton& button, const Value& value) {
    if (const auto* action = value.TryAs<Action>()) {
      button.onClick.AddListener(*action);
    }
  }
};

// Takes a Graphic, so that images and texts can share it; a value that is no Color changes
// nothing.
void SetColor(Graphic& graphic, const Value& value) {
  if (const auto* color = value.TryAs<Color>()) {
    graphic.color = *color;
  }
}

class ComponentAdaptor_Image : public AComponentAdaptor {
 public:
  ComponentAdaptor_Image() {
    OnWidgetKey("overrideSprite", SetSprite);
    OnWidgetKey("color", SetColor);
    OnWidgetKey("fillAmount", SetFillAmount);
  }

 private:
  static void SetSprite(Image& image, const Value& value) {
    // A string is a path to load from, while a Sprite is used as it is. Any other value leaves the
    // picture alone.
    if (const auto* path = value.TryAs<std::string>()) {
      image.sprite = KwResources::Load<Sprite>(*path);
    } else if (value.TryAs<Sprite>()) {
      image.sprite = ValueCast<Ref<Sprite>>(value);
    }
  }

  static void SetFillAmount(Image& image, const Value& value) {
    if (const auto* amount = value.TryAs<float>()) {
      // An amount of 1.5 fills the image just as 1 does.
      image.fillAmount = std::clamp(*amount, 0.0f, 1.0f);
    }
  }
};

// A value of none of these types reads as the name of its type.
template <class First, class... Rest>
std::string TextOf(const Value& value) {
  if (const auto* held = value.TryAs<First>()) {
    return ToText(*held);
  }
  // Tries the types in the order listed, and the recursion ends with the last one. The check must
  // be made at compile time, because there is no TextOf for an empty list.
  if constexpr (sizeof...(Rest) > 0) {
    return TextOf<Rest...>(value);
  } else {
    // An empty value clears the text.
    return value ? FullTypeName(value.Type()) : "";
  }
}

class ComponentAdaptor_Text : public AComponentAdaptor {
 public:
  ComponentAdaptor_Text() {
    OnWidgetKey<Text>("text", [](Text& text, const Value& value) {
      text.SetText(
          TextOf<std::string, int32_t, int64_t, uint32_t, uint64_t, float, double, bool>(value));
    });
    OnWidgetKey("color", SetColor);
  }
};

// Of five children, a count of 3 shows the first three and hides the other two. Zero hides them
// all, and a count above five shows all five without creating more.
void ShowFirstChildren(Node parent, int count) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    parent.Child(i).SetActive(i < count);
  }
}

class CustomLogicAdaptor_TransformChild : public AComponentAdaptor {
 public:
  CustomLogicAdaptor_TransformChild() {
    OnNodeKey("ShowHideChildByNumber",
              [](Node parent, const Value& count) { ShowFirstChildren(parent, count.As<int>()); });
  }
};

class CustomLogicAdaptor_NodeHelper : public AComponentAdaptor {
 public:
  CustomLogicAdaptor_NodeHelper() {
    OnNodeKey("SetChildValue", SetChildValue);
    OnNodeKey("ForeachSetChildValue", ForeachSetChildValue);
  }

 private:
  static void SetChildValue(Node node, const Value& value) {
    // The nested props are applied to this node as a binding of their own.
    if (value.TryAs<PropsBase>()) {
      SetComponentValue(node, *ValueCast<Ref<PropsBase>>(value));
    } else {
      Console::Error("类型不是props:" + ShortTypeName(value.Type()));
    }
  }

  static void ForeachSetChildValue(Node parent, const Value& value) {
    const auto* list = value.TryAs<StateList>();
    if (!list) {
      return;
    }
    // The parent is shown for an empty list too, though all its children are then hidden.
    parent.Show();
    int count = 0;
    for (const Value& element : list->elements) {
      // One element that is not props ends the whole call: the children before it are already
      // filled, but which children are visible stays unchanged.
      if (!element.TryAs<PropsBase>()) {
        KwDebug::LogError("list数据错误:" + FullTypeName(*list->type));
        return;
      }
      // Elements beyond the last child are counted but not shown, so the parent needs enough
      // children for the longest list.
      if (count < parent.ChildCount()) {
        SetChildValue(parent.Child(count), element);
      }
      ++count;
    }
    ShowFirstChildren(parent, count);
  }
};

}  // namespace

void RegisterAdaptors(ZoHotfix::TypeTable& types) {
  using Manager = ComponentValueAdaptorManager;
  Manager::RegisterManager(types);
  // The type in a row must fit the widget its adaptor was written for, since OnWidgetKey casts to
  // that class and a failed cast throws. The last two rows hold adaptors with node keys.
  Manager::Register<ComponentAdaptor_Button>(types, typeid(Button));
  Manager::Register<ComponentAdaptor_IButton>(types, typeid(IButton));
  Manager::Register<ComponentAdaptor_Image>(types, typeid(Image));
  Manager::Register<ComponentAdaptor_Text>(types, typeid(Text));
  Manager::Register<CustomLogicAdaptor_TransformChild>(types, typeid(TransformChild));
  Manager::Register<CustomLogicAdaptor_NodeHelper>(types, typeid(QuelmAutoLogic));
}

}  // namespace KwFramework::Quelm
