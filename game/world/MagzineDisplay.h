#pragma once
// An object (a magazine on a shelf, say) shown only while gun characterNum is unlocked: once before its
// first frame it switches itself off unless the store holds "Character" followed by the gun's number.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class MagzineDisplay : public engine::Component {
  public:
    // The gun's number, as in the item table.
    int characterNum = 0;

    void Start() override;

    static void Reflect(engine::TypeBuilder<MagzineDisplay>& t);
};
