#pragma once
// Starts the analytics SDK at launch: a dependency check and, when the dependencies are available,
// data collection with a 30-minute session timeout. The game logs no events of its own. One per run
// (Singleton<AnalyticsManager>).
#include <chrono>
#include <memory>

#include "engine/core/Reflect.h"
#include "game/shell/Singleton.h"
#include "packages/analytics/DependencyStatus.h"

namespace pkg::analytics {
class DependencyCheck;
}  // namespace pkg::analytics

class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    // The session timeout set once the dependencies are available.
    static constexpr std::chrono::seconds kSessionTimeout = std::chrono::minutes(30);

    // The dependency check's result; the SDK's catch-all unavailable status until it completes.
    pkg::analytics::DependencyStatus dependencyStatus = pkg::analytics::DependencyStatus::UnavailableOther;
    // True once data collection has been enabled.
    bool analyticsInitialized = false;

    // Registration, then the dependency check starts.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<AnalyticsManager>& t);

  private:
    void Init();
    void InitializeAnalytics();

    std::shared_ptr<pkg::analytics::DependencyCheck> check_;
};
