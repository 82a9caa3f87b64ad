#pragma once
// The stage's running objectives under the score, one line each with its count ("Pick up the cell key
// 0/1"), updated every frame; one that succeeds stays ticked for lingerSeconds, as long as its success
// banner shows, and then drops off.
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

namespace Quellmar::MissionSystem {
class Mission;
}

class ObjectiveTracker : public engine::Component {
  public:
    // Where the lines go; empty: the Text on this object.
    engine::Ref<engine::Text> list;
    float lingerSeconds = 3;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ObjectiveTracker>& t);

  private:
    // Game time at which each mission was first seen succeeded.
    std::unordered_map<const Quellmar::MissionSystem::Mission*, double> doneAt_;
};
