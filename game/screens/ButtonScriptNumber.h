#pragma once
// A number carried on a button for the level designer; nothing reads it.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class ButtonScriptNumber : public engine::Component {
  public:
    int ButtonNumber = 1;

    static void Reflect(engine::TypeBuilder<ButtonScriptNumber>& t) {
        t.Field("ButtonNumber", &ButtonScriptNumber::ButtonNumber);
    }
};
