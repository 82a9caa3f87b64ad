/*
 * Runs one runtime through six install calls in a fixed order, the store first and rendering last,
 * so callers need a single entry point.
 */
#include "engine/EngineSetup.h"

#include "engine/media/InstallMedia.h"
#include "engine/net/NetSetup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/InstallRender.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/InstallUi.h"

namespace engine {

void SetupEngine(Runtime& runtime) {
    InstallStore(runtime);
    InstallMedia(runtime);
    InstallUi(runtime);
    InstallNet(runtime);
    InstallPhysics(runtime);
    InstallRender(runtime);
}

}  // namespace engine
