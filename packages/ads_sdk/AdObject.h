#pragma once
// What every ad object shares: its unit and format, whether it is loaded or destroyed, and the
// generation numbers that let the network's late answers to a replaced load or show be dropped.
// Ad objects are made by AdsSdk and used on the main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {

class AdsSdk;

// One answer of the network about an ad object.
enum class AdCallback {
    Loaded,
    FailedToLoad,
    Opened,
    Closed,
    FailedToShow,
    EarnedReward,
    ImpressionRecorded,
    Paid
};

// An answer as it reaches the main thread.
struct AdDelivery {
    AdCallback callback = AdCallback::Loaded;
    std::uint64_t generation = 0;  // the load or show it answers
    AdError error;                 // FailedToLoad, FailedToShow
    Reward reward;                 // EarnedReward
    AdValue value;                 // Paid
    double closesAt = 0;           // Opened: when the ad closes by itself, on the network's clock
};

// The callback's name in the trace as the format reports it: an app-open ad is presented and dismissed
// where the others open and close ("OnAdLoaded", "OnAdPresented", "OnUserEarnedReward", ...).
const char* CallbackName(AdFormat format, AdCallback callback);

class AdObject : public std::enable_shared_from_this<AdObject> {
  public:
    // Only AdsSdk can make one; ad types take this in their constructors.
    class CreateKey {
        friend class AdsSdk;
        CreateKey() = default;
    };

    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return unitId_; }
    // Whether a load has succeeded and the ad can be shown; a full-screen ad stops being loaded once shown.
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    // Frees the ad: its pending load or show is cancelled and it leaves the screen. It reports nothing
    // more, and every later call on it is ignored.
    void Destroy();

  protected:
    AdObject(AdsSdk& sdk, AdFormat format, std::string unitId);
    // The SDK, or null once its runtime has gone: calls on a handle kept past the run do nothing.
    AdsSdk* Sdk() const;
    // Starts a load; any earlier load's answer is dropped.
    void StartLoad();
    // Asks the network to show the ad; the answer comes as Opened or FailedToShow.
    void StartShow();
    // Raises the public event for `delivery`; the SDK has already updated the shared state.
    virtual void Deliver(const AdDelivery& delivery) = 0;

  private:
    friend class AdsSdk;

    AdsSdk* sdk_;
    std::weak_ptr<const void> sdkAlive_;
    AdFormat format_;
    std::string unitId_;
    std::uint64_t id_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::uint64_t loadGeneration_ = 0;
    std::uint64_t showGeneration_ = 0;
};

}  // namespace pkg::ads_sdk
