/*
 * Reports a sector's prize to the wheel's controller whenever a collider tagged Pointer enters it.
 */
#include "game/rewards/PrizeNumber.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/rewards/SpinWheelController.h"

void PrizeNumber::GetPrizeNumber() {
    if (SpinWheelController* wheel = SpinWheelController::Instance()) {
        // This only replaces the pending amount and pays nothing; Spin::EndSpin passes the resting
        // sector's prize the same way just before the pay-out.
        wheel->CheckForPrize(prize);
    } else {
        engine::Log::Error("{}: no SpinWheelController to take the prize", gameObject().Path());
    }
    engine::Log::Debug("{}", static_cast<int>(prize));
}

void PrizeNumber::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Pointer")) GetPrizeNumber();
}

void PrizeNumber::Reflect(engine::TypeBuilder<PrizeNumber>& t) {
    t.Field("prize", &PrizeNumber::prize).Method("GetPrizeNumber", &PrizeNumber::GetPrizeNumber);
}
