/*
 * Keeps the current reachability in one atomic value, logging a report only when it differs from
 * the last, and converts statuses to and from their names.
 */
#include "engine/net/Reachability.h"

#include "engine/core/Log.h"

namespace engine {

void Reachability::SetStatus(NetworkReachability status) {
    // The swap returns the old value in one step, so concurrent reports each compare against the
    // value they really replaced.
    const NetworkReachability before = status_.exchange(status);
    if (before != status) Log::Debug("internet reachability: {}", ReachabilityName(status));
}

const char* ReachabilityName(NetworkReachability status) {
    switch (status) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators.
    return "NotReachable";
}

std::optional<NetworkReachability> ParseReachability(std::string_view name) {
    for (auto s : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                   NetworkReachability::ReachableViaLocalAreaNetwork}) {
        // The match is exact, case included.
        if (name == ReachabilityName(s)) return s;
    }
    return std::nullopt;
}

}  // namespace engine
