#pragma once
// One row of the on-screen objective list; the mission it belongs to fills and updates it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ObjectiveDisplay : public engine::Component {
  public:
    engine::Ref<engine::Text> disscriptionText;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> textEventCount;
    engine::Ref<engine::Image> icon;
    // The row's tick, shown once the objective succeeded.
    engine::Ref<engine::GameObject> CheckBox;
    // The mission's missionIndex.
    int Index = 0;

    // Opens the objective detail screen on this row's objective; bound to the row's button.
    void ShowDetailObjectiveUI();

    static void Reflect(engine::TypeBuilder<ObjectiveDisplay>& t);

  private:
    // Read by no behaviour.
    std::string textHeader;
};
