// The fixture of the samples: both layers with their rows, and a cache to put stored objects in.
#pragma once

#include "core_support/core_test.h"
#include "samples/registration.h"
#include "shell/model/resources_component.h"

namespace ZoModel {

class SamplesTest : public Testing::CoreTest {
 protected:
  void Start() {
    ZoModel::RegisterSamples(modelTypes);
    ZoHotfix::RegisterSamples(hotfixTypes);
    StartLayers();
    Game::Scene()->AddComponent<ResourcesComponent>();
  }

  static Node Store(const std::string& name) {
    const Node object = Node::CreatePrototype(name);
    Game::Scene()->GetComponent<ResourcesComponent>()->AddResource(name + ".zip", name, object);
    return object;
  }
};

}  // namespace ZoModel
