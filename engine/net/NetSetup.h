#pragma once
// Adds the net layer's modules to a runtime: web client, reachability and URL opener.
#include "engine/core/Runtime.h"

namespace engine {

// Adds Reachability (NETWORK_REACHABLE=off starts the run offline), WebClient and UrlOpener.
void InstallNet(Runtime& runtime);

}  // namespace engine
