/*
 * Reads one switch and adds the three network modules; WebClient looks Reachability up on each
 * request, so the status set here already decides whether the first request goes out.
 */
#include "engine/net/NetSetup.h"

#include "engine/net/NetSettings.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"
#include "engine/net/WebClient.h"

namespace engine {

void InstallNet(Runtime& runtime) {
    const bool reachable = SettingFlag(runtime.settings(), "NETWORK_REACHABLE", true);
    runtime.AddModule(std::make_unique<Reachability>(
        reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable));
    runtime.AddModule(std::make_unique<WebClient>(runtime));
    runtime.AddModule(std::make_unique<UrlOpener>(runtime));
}

}  // namespace engine
