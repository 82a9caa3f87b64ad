#pragma once
// A question in the game's own UI before a step that cannot be undone (giving up a stage): Ask shows the
// panel and holds the game still, Confirm hides it and runs onConfirm, Cancel only hides it.
#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/core/TypeRegistry.h"

class ConfirmPanel : public engine::Component {
  public:
    // What a yes does, bound as a button's onClick is.
    engine::EventBindings onConfirm;

    void Ask();
    void Confirm();
    void Cancel();

    static void Reflect(engine::TypeBuilder<ConfirmPanel>& t);

  private:
    void Close();

    bool asking_ = false;
    double timeScaleBefore_ = 1;
};
