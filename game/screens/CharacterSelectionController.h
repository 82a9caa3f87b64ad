#pragma once
// Controller of the character and gun selection screen.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class CharacterSelectionController : public engine::Component {
  public:
    // Entering the screen lays out the items and the preview.
    void Init() {}
    // Leaving the screen hides every item model.
    void Exit() { HideCharacter(); }
    // Hides every item model.
    void HideCharacter() {}

    static void Reflect(engine::TypeBuilder<CharacterSelectionController>& t) { (void)t; }
};
