#include "engine/EngineSetup.h"

namespace engine {

void SetupEngine(Runtime& runtime) { (void)runtime; }

}  // namespace engine
