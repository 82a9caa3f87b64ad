/*
 * Starts analytics in two stages: Awake begins an asynchronous dependency check, and its
 * main-thread continuation turns collection on if the result is Available. With any other result,
 * collection stays off and the status is logged, without a retry.
 */
#include "game/ads/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "packages/analytics/Analytics.h"

using pkg::analytics::DependencyStatus;

void AnalyticsManager::Awake() {
    Singleton<AnalyticsManager>::Awake();
    // A duplicate starts no second check.
    if (IsDuplicate()) return;
    Init();
}

void AnalyticsManager::Init() {
    auto* analytics = engine::Runtime::Current().TryGet<pkg::analytics::Analytics>();
    if (!analytics) {
        engine::Log::Error("AnalyticsManager: the runtime has no analytics SDK; analytics stays off");
        return;
    }
    check_ = analytics->CheckAndFixDependenciesAsync();
    // The continuation runs on the main thread; the Ref keeps it off a manager destroyed meanwhile.
    check_->ContinueOnMainThread([self = engine::Ref<AnalyticsManager>(this)](DependencyStatus status) {
        AnalyticsManager* manager = self.Get();
        if (!manager) return;
        // Stored before the branch, so the reason can be read from the manager after a failure
        // too.
        manager->dependencyStatus = status;
        if (status == DependencyStatus::Available) {
            manager->InitializeAnalytics();
        } else {
            engine::Log::Error("Could not resolve all analytics dependencies: {}",
                               pkg::analytics::DependencyStatusName(status));
        }
    });
}

void AnalyticsManager::InitializeAnalytics() {
    // Uses Get, not TryGet, because Init has found the SDK before it sets up the continuation that
    // leads here.
    auto& analytics = engine::Runtime::Current().Get<pkg::analytics::Analytics>();
    engine::Log::Debug("Enabling data collection.");
    analytics.SetAnalyticsCollectionEnabled(true);
    engine::Log::Debug("Set user properties.");
    analytics.SetSessionTimeoutDuration(kSessionTimeout);
    // Set last, so true means both settings above have been made.
    analyticsInitialized = true;
}

void AnalyticsManager::Reflect(engine::TypeBuilder<AnalyticsManager>& t) {
    t.OnRuntimeReset(&Singleton<AnalyticsManager>::ResetInstance);
}
