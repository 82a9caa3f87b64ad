#pragma once
// The advertising SDK the game talks to, with a simulated ad network behind it. Loads take time, fill
// can fail with an error text, full-screen ads open and close (by themselves after the show length, or
// when a host or script closes them), and a rewarded video earns its reward before it closes. Its
// behaviour comes from the ADS_* settings (AdsConfig.h).
//
// Threads: every callback leaves the network's own thread and is posted to the runtime's main-thread
// queue, so handlers run on the main thread at the next frame. On the simulated clock (the default) the
// network counts latencies in the runtime's real time and the frame waits for it, so a seeded run
// repeats exactly; on the real clock it runs freely on the wall clock.
//
// Every callback the SDK delivers is traced as an `ads` record {call, format, unit, ...}; the game's
// managers trace their own calls.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "packages/ads_sdk/AdScreen.h"
#include "packages/ads_sdk/AdsConfig.h"
#include "packages/ads_sdk/AppOpenAd.h"
#include "packages/ads_sdk/BannerView.h"
#include "packages/ads_sdk/InterstitialAd.h"
#include "packages/ads_sdk/NetworkThread.h"
#include "packages/ads_sdk/RewardedAd.h"

namespace pkg::ads_sdk {

// A callback as the network hands it over, seen on the network's thread (tests, tools).
struct NetworkHandOver {
    std::string call;  // as traced: "OnAdLoaded", "OnInitializationComplete", ...
    std::string unit;  // empty for initialisation
    std::thread::id thread;
};

class AdsSdk final : public engine::RuntimeModule {
  public:
    AdsSdk(engine::Runtime& runtime, AdsConfig config);
    ~AdsSdk() override;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    const AdsConfig& Config() const { return config_; }

    // Initialises the SDK; `onComplete` runs on the main thread once it has. Loads need not wait for it.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return initialized_; }

    // A banner view for `adUnitId`, not loaded yet.
    std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, AdPosition position);
    // An interstitial for `adUnitId`, not loaded yet.
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);
    // A rewarded video for `adUnitId`, not loaded yet.
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);
    // Loads an app-open ad; `onLoaded` runs on the main thread with the ad, or with null and the error.
    void LoadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenAd::LoadCallback onLoaded);

    // Runs `action` on the main thread at its next frame (callable from any thread).
    void RunOnMainThread(std::function<void()> action);

    // What is on screen now, for the hosts to draw.
    AdScreen Screen() const;
    // The full-screen ad's close control (or a script's skip): it closes now and a video earns nothing.
    // False when no full-screen ad is open or it is already closing.
    bool CloseFullScreenAd();
    // The player taps the visible banner of `adUnitId`: it opens its ad page full screen, which closes
    // like a full-screen ad. False when no such banner is visible or a full-screen ad is up.
    bool ClickBanner(std::string_view adUnitId);

    // Called on the network thread for each callback it hands over, before the main thread sees it.
    void SetNetworkObserver(std::function<void(const NetworkHandOver&)> observer);

    // Simulated clock: lets the network catch up with the frame's real time.
    void OnFrame(engine::FramePhase phase) override;
    // Stops the network thread; nothing more is delivered.
    void OnShutdown() override;

  private:
    friend class AdObject;
    enum class Lane { Load, Show, Close };
    struct Slot {
        std::weak_ptr<AdObject> ad;
        FullScreenKind kind = FullScreenKind::Interstitial;
        std::uint64_t generation = 0;
        bool open = false;
        bool closing = false;
        double closesAt = 0;
    };

    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args);
    double Now() const;
    static std::uint64_t Token(const AdObject& ad, Lane lane);
    void SubmitLoad(AdObject& ad);
    void SubmitShow(AdObject& ad, FullScreenKind kind);
    void Forget(AdObject& ad);
    std::optional<AdError> LoadError(const AdObject& ad);
    // Schedules `delivery` to leave the network at `due`.
    void Send(AdObject& ad, Lane lane, double due, AdDelivery delivery);
    // Network thread: reports `delivery` to the observer and posts it to the main thread.
    void HandOver(const std::weak_ptr<AdObject>& ad, AdFormat format, const std::string& unit,
                  const AdDelivery& delivery);
    void NotifyObserver(std::string call, std::string unit);
    // Main thread: updates the shared state, traces and raises the ad's event.
    void Dispatch(const std::shared_ptr<AdObject>& ad, const AdDelivery& delivery);
    void Record(const AdObject& ad, const AdDelivery& delivery);
    Slot* LiveSlot();

    engine::Runtime& runtime_;
    const AdsConfig config_;
    std::mt19937_64 fillRandom_;
    std::shared_ptr<const void> alive_;
    std::uint64_t nextId_ = 0;
    bool initialized_ = false;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::shared_ptr<AppOpenAd>> pendingAppOpen_;  // loading: nobody else holds them yet
    std::optional<Slot> slot_;
    std::mutex observerMutex_;
    std::function<void(const NetworkHandOver&)> observer_;
    std::unique_ptr<NetworkThread> network_;  // last: its jobs use everything above
};

// Adds the AdsSdk module, configured from the run's settings; bad settings are logged as errors and
// keep their defaults.
void InstallAdsSdk(engine::Runtime& runtime);

}  // namespace pkg::ads_sdk
