#pragma once
// What the platform reports as internet reachability. Hosts and headless scripts set it (`--offline`,
// `reachability on|off`); the web client refuses to touch the network while it reads NotReachable.
#include <atomic>
#include <optional>
#include <string_view>

#include "engine/core/RuntimeModule.h"

namespace engine {

// The platform's report, in the order a player's device would give it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// The reachability status of a run; reports may arrive from any thread.
class Reachability final : public RuntimeModule {
  public:
    explicit Reachability(NetworkReachability initial = NetworkReachability::ReachableViaLocalAreaNetwork)
        : status_(initial) {}

    // The status the platform reports now.
    NetworkReachability Status() const { return status_.load(); }
    // True unless the status is NotReachable.
    bool IsReachable() const { return Status() != NetworkReachability::NotReachable; }
    // Replaces the reported status; a change is logged.
    void SetStatus(NetworkReachability status);
    // The scripts' switch: on reports a local-area network, off reports no network.
    void SetReachable(bool reachable) {
        SetStatus(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable);
    }

  private:
    std::atomic<NetworkReachability> status_;
};

// The status's name as the game spells it ("NotReachable", ...).
const char* ReachabilityName(NetworkReachability status);
// The status named `name`, or nullopt when no status has that name.
std::optional<NetworkReachability> ParseReachability(std::string_view name);

}  // namespace engine
