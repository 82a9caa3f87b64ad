#pragma once
// One sector of the prize wheel: the prize it stands for, handed to the wheel's controller each time
// the pointer enters the sector.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/rewards/Prize.h"

namespace engine {
class Collider2D;
}

class PrizeNumber : public engine::Component {
  public:
    Prize prize = Prize::EMPTY;

    // Passes this sector's prize to the SpinWheelController and logs its numeric value.
    void GetPrizeNumber();

    // Only the pointer counts; anything else touching the sector is ignored.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<PrizeNumber>& t);
};
