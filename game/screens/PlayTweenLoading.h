#pragma once
// The boot scene's loader: on its first frame it starts loading the menu scene ("MainMenu") and shows
// the load's progress on a bar.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"

class PlayTweenLoading : public engine::Component {
  public:
    // Shows the load's progress as it stood when the load started.
    engine::Ref<engine::Slider> loadingBar;

    // Starts the boot load.
    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayTweenLoading>& t);

  private:
    engine::Task LoadMenu();
};
