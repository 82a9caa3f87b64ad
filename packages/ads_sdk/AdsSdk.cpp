// Approach: the main thread owns every ad object's state; the network thread only keeps time. A
// request decides its outcome at once (reachability, forced failures, a fill draw from the SDK's own
// seeded generator, so the game's random sequence is untouched) and schedules the answer on the
// network thread. When the answer is due the network thread posts it to the main-thread queue, and the
// main thread applies it at the next frame: it drops answers for destroyed ads or for a load or show
// that was replaced (each carries the generation it answers), updates the shared state, traces it and
// raises the ad's event. A show schedules its end when it opens, under the ad's show token, so a close
// request can cancel the end (and with it a video's reward) and close at once instead.
#include "packages/ads_sdk/AdsSdk.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/Reachability.h"

namespace pkg::ads_sdk {

const char* FullScreenKindName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "interstitial";
        case FullScreenKind::Rewarded:
            return "rewarded";
        case FullScreenKind::AppOpen:
            return "app_open";
        case FullScreenKind::BannerLanding:
            return "banner_landing";
    }
    return "?";
}

namespace {

// An explicit ADS_SEED wins and is used unchanged, then the run's seed; with neither, the fill
// draws differ from run to run.
std::uint64_t SeedFor(const AdsConfig& config, const engine::Runtime& runtime) {
    if (config.seed) return *config.seed;
    // Derived from the run's seed, not equal to it, so the two generators do not draw the same numbers.
    if (runtime.options().seed) return *runtime.options().seed ^ 0x9e3779b97f4a7c15ULL;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Token() adds 1, so with lane values from 0 up no ad's token equals this one, and cancelling an
// ad's lane leaves a pending initialisation alone.
constexpr std::uint64_t kInitToken = 0;

AdDelivery Answer(AdCallback callback, std::uint64_t generation) {
    AdDelivery d;
    d.callback = callback;
    d.generation = generation;
    return d;
}

}  // namespace

// The parameter is moved from, so the later initialisers read config_; the class must therefore
// declare config_ before fillRandom_ and network_.
AdsSdk::AdsSdk(engine::Runtime& runtime, AdsConfig config)
    : runtime_(runtime),
      config_(std::move(config)),
      fillRandom_(SeedFor(config_, runtime)),
      alive_(std::make_shared<int>(0)),
      network_(std::make_unique<NetworkThread>(config_.clock)) {}

// Network callbacks hold a raw this, so the network stops first. Dropping alive_ then makes
// actions still waiting in the main-thread queue return before they touch the SDK.
AdsSdk::~AdsSdk() {
    network_->Stop();
    alive_.reset();
}

void AdsSdk::OnShutdown() {
    network_->Stop();
    pendingAppOpen_.clear();
}

void AdsSdk::OnFrame(engine::FramePhase phase) {
    if (phase == engine::FramePhase::EndOfFrame) network_->AdvanceTo(runtime_.Time().unscaledTime);
}

double AdsSdk::Now() const {
    return config_.clock == AdsClock::Simulated ? runtime_.Time().unscaledTime : network_->RealNow();
}

// Gives each lane of each ad its own cancel key: with lanes numbered 0 to 2, ad 5 uses 21, 22 and
// 23. A fifth lane would collide with the next ad's first.
std::uint64_t AdsSdk::Token(const AdObject& ad, Lane lane) {
    return ad.id_ * 4 + static_cast<int>(lane) + 1;
}

// Ads must be born in a shared_ptr, because their scheduled answers reach them through
// weak_from_this().
template <class T, class... Args>
std::shared_ptr<T> AdsSdk::Make(Args&&... args) {
    return std::make_shared<T>(AdObject::CreateKey{}, *this, std::forward<Args>(args)...);
}

// Completion counts as reached only when the main-thread action runs. A repeat call after that is
// due at once; one made earlier waits the full latency from its own moment, and each call gets its
// own callback.
void AdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    const double due = Now() + (initialized_ ? 0.0 : config_.initLatency);
    network_->Schedule(due, kInitToken, [this, onComplete = std::move(onComplete)](double) {
        NotifyObserver("OnInitializationComplete", "");
        RunOnMainThread([this, alive = std::weak_ptr<const void>(alive_), onComplete] {
            if (alive.expired()) return;
            initialized_ = true;
            runtime_.GetTrace().Record("ads", {{"call", "OnInitializationComplete"}});
            if (onComplete) onComplete(InitializationStatus{true, "simulated ad network ready"});
        });
    });
}

// banners_ holds weak references, so the returned handle is what keeps the banner alive; entries
// whose handle is gone are swept out here, on each creation.
std::shared_ptr<BannerView> AdsSdk::CreateBannerView(std::string adUnitId, AdSize size, AdPosition position) {
    auto banner = Make<BannerView>(std::move(adUnitId), size, position);
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitial(std::string adUnitId) {
    return Make<InterstitialAd>(std::move(adUnitId));
}

std::shared_ptr<RewardedAd> AdsSdk::CreateRewardedAd(std::string adUnitId) {
    return Make<RewardedAd>(std::move(adUnitId));
}

void AdsSdk::LoadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& /*request*/,
                           AppOpenAd::LoadCallback onLoaded) {
    auto ad = Make<AppOpenAd>(std::move(adUnitId), orientation, std::move(onLoaded));
    // The caller gets no handle, so this strong reference keeps the ad alive until Dispatch
    // handles its load answer. Without it the weak pointer in the scheduled answer would expire
    // and Dispatch would drop the answer.
    pendingAppOpen_.push_back(ad);
    SubmitLoad(*ad);
}

void AdsSdk::RunOnMainThread(std::function<void()> action) {
    runtime_.MainThread().Post(std::move(action));
}

void AdsSdk::SetNetworkObserver(std::function<void(const NetworkHandOver&)> observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

std::optional<AdError> AdsSdk::LoadError(const AdObject& ad) {
    // Drawn before the other checks so that each load uses up one number whatever its outcome,
    // keeping later draws the same when a failure is forced. With a rate of 0.25, a draw of 0.2
    // fills and 0.3 does not.
    const bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(fillRandom_) < config_.fillRate;
    if (ad.unitId_.empty())
        return AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty."};
    const auto* reachability = runtime_.TryGet<engine::Reachability>();
    if (reachability && !reachability->IsReachable()) {
        return AdError{AdErrorCode::Network, "Network error: the internet is not reachable."};
    }
    if (config_.failLoad.contains(ad.format_) || config_.failUnits.contains(ad.unitId_)) {
        return AdError{AdErrorCode::Internal, "Internal error: load failure forced by ADS_FAIL."};
    }
    if (!filled)
        return AdError{AdErrorCode::NoFill, "No fill: no ad is available for unit " + ad.unitId_ + "."};
    return std::nullopt;
}

void AdsSdk::SubmitLoad(AdObject& ad) {
    if (ad.destroyed_) return;
    AdDelivery delivery;
    // Makes answers to earlier loads stale even if they already wait in the main-thread queue,
    // where Cancel below cannot reach: after a second load, an answer carrying 1 no longer matches
    // 2.
    delivery.generation = ++ad.loadGeneration_;
    // A banner keeps its current ad until the new one arrives; a full-screen ad is replaced outright.
    if (ad.format_ != AdFormat::Banner) ad.loaded_ = false;
    if (auto error = LoadError(ad)) {
        delivery.callback = AdCallback::FailedToLoad;
        delivery.error = std::move(*error);
    } else {
        delivery.callback = AdCallback::Loaded;
    }
    network_->Cancel(Token(ad, Lane::Load));
    Send(ad, Lane::Load, Now() + config_.loadLatency, std::move(delivery));
}

AdsSdk::Slot* AdsSdk::LiveSlot() {
    // An ad whose last handle was dropped mid-show leaves the screen with it.
    if (slot_ && slot_->ad.expired()) slot_.reset();
    return slot_ ? &*slot_ : nullptr;
}

void AdsSdk::SubmitShow(AdObject& ad, FullScreenKind kind) {
    if (ad.destroyed_) return;
    // A refusal carries the current generation without raising it, so it passes the check in
    // Dispatch while a show of the same ad already running stays valid and can still close.
    auto refuse = [&](AdErrorCode code, std::string message) {
        AdDelivery failure;
        failure.callback = AdCallback::FailedToShow;
        failure.generation = ad.showGeneration_;
        failure.error = {code, std::move(message)};
        Send(ad, Lane::Show, Now(), std::move(failure));
    };
    if (kind != FullScreenKind::BannerLanding && !ad.loaded_) {
        return refuse(AdErrorCode::NotReady, "The ad is not ready to be shown: it has not loaded.");
    }
    if (LiveSlot()) return refuse(AdErrorCode::AlreadyShowing, "Another full-screen ad is on screen.");
    if (config_.failShow.contains(ad.format_)) {
        return refuse(AdErrorCode::Internal, "Internal error: show failure forced by ADS_FAIL.");
    }
    const std::uint64_t generation = ++ad.showGeneration_;
    if (kind != FullScreenKind::BannerLanding) ad.loaded_ = false;  // a full-screen ad shows once
    // The slot is taken at once, before the opening is answered, so a second show asked for in the
    // meantime is refused. Dispatch marks it open later.
    slot_ = Slot{ad.weak_from_this(), kind, generation};

    const std::uint64_t token = Token(ad, Lane::Show);
    // Runs on the network thread, so it works from copies of the format and unit and a weak
    // pointer that it only passes on, without reading the ad.
    network_->Schedule(Now(), token,
                       [this, w = ad.weak_from_this(), format = ad.format_, unit = ad.unitId_, generation,
                        kind, token](double now) {
                           AdDelivery opened = Answer(AdCallback::Opened, generation);
                           // Opening at 12.0 with a show time of 5 gives an end at 17.0.
                           opened.closesAt = now + config_.showSeconds;
                           // The end is scheduled before the opening is posted, so once the main thread sees
                           // the ad open a close request finds the end still pending (or already run).
                           network_->Schedule(
                               opened.closesAt, token, [this, w, format, unit, generation, kind](double) {
                                   // The reward is handed over before Closed by the same scheduled
                                   // end, so cancelling that end loses both and an early close
                                   // sends only Closed.
                                   if (kind == FullScreenKind::Rewarded) {
                                       AdDelivery earned = Answer(AdCallback::EarnedReward, generation);
                                       earned.reward = config_.reward;
                                       HandOver(w, format, unit, earned);
                                   }
                                   HandOver(w, format, unit, Answer(AdCallback::Closed, generation));
                               });
                           HandOver(w, format, unit, opened);
                           if (kind == FullScreenKind::AppOpen) {
                               HandOver(w, format, unit, Answer(AdCallback::ImpressionRecorded, generation));
                               AdDelivery paid = Answer(AdCallback::Paid, generation);
                               paid.value = config_.paidValue;
                               HandOver(w, format, unit, paid);
                           }
                       });
}

bool AdsSdk::CloseFullScreenAd() {
    Slot* slot = LiveSlot();
    // Before Opened has been dispatched there is nothing on screen to close; closing stops a
    // second request while the first one's Closed is on its way.
    if (!slot || !slot->open || slot->closing) return false;
    auto ad = slot->ad.lock();
    // Nothing pending means the end already ran: the ad is closing by itself (and any reward is earned).
    if (network_->Cancel(Token(*ad, Lane::Show)) == 0) return false;
    slot->closing = true;
    engine::Log::Debug("ads: {} {} closed before its end", FullScreenKindName(slot->kind), ad->unitId_);
    Send(*ad, Lane::Close, Now(), Answer(AdCallback::Closed, slot->generation));
    return true;
}

bool AdsSdk::ClickBanner(std::string_view adUnitId) {
    if (LiveSlot()) return false;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (banner && banner->IsVisible() && banner->AdUnitId() == adUnitId) {
            SubmitShow(*banner, FullScreenKind::BannerLanding);
            return true;
        }
    }
    return false;
}

AdScreen AdsSdk::Screen() const {
    AdScreen screen;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (banner && banner->IsVisible()) {
            screen.banners.push_back({banner->AdUnitId(), banner->Size(), banner->Position()});
        }
    }
    if (slot_ && slot_->open) {
        if (auto ad = slot_->ad.lock()) {
            FullScreenOnScreen full;
            full.kind = slot_->kind;
            full.adUnitId = ad->unitId_;
            // The end may be due before its Closed is dispatched; at 17.02 for an end at 17.0 this
            // gives 0, not -0.02.
            full.remainingSeconds = std::max(0.0, slot_->closesAt - Now());
            full.closeLabel = slot_->kind == FullScreenKind::Rewarded ? "Skip" : "Close";
            screen.fullScreen = std::move(full);
        }
    }
    return screen;
}

void AdsSdk::Forget(AdObject& ad) {
    for (Lane lane : {Lane::Load, Lane::Show, Lane::Close}) network_->Cancel(Token(ad, lane));
    // An expired slot is cleared too: once an ad's last handle has gone, as in its destructor,
    // lock() gives null and the address comparison cannot match.
    if (slot_ && (slot_->ad.expired() || slot_->ad.lock().get() == &ad)) slot_.reset();
}

void AdsSdk::Send(AdObject& ad, Lane lane, double due, AdDelivery delivery) {
    network_->Schedule(due, Token(ad, lane),
                       [this, w = ad.weak_from_this(), format = ad.format_, unit = ad.unitId_,
                        delivery = std::move(delivery)](double) { HandOver(w, format, unit, delivery); });
}

void AdsSdk::NotifyObserver(std::string call, std::string unit) {
    std::lock_guard lock(observerMutex_);
    if (observer_) observer_(NetworkHandOver{std::move(call), std::move(unit), std::this_thread::get_id()});
}

// Called on the network thread, so the ad is not locked here: a temporary strong reference could
// become the last one and run the ad's destructor on this thread. The main-thread action locks it,
// after checking that the SDK still exists.
void AdsSdk::HandOver(const std::weak_ptr<AdObject>& ad, AdFormat format, const std::string& unit,
                      const AdDelivery& delivery) {
    NotifyObserver(CallbackName(format, delivery.callback), unit);
    RunOnMainThread([this, alive = std::weak_ptr<const void>(alive_), ad, delivery] {
        if (!alive.expired()) Dispatch(ad.lock(), delivery);
    });
}

void AdsSdk::Dispatch(const std::shared_ptr<AdObject>& ad, const AdDelivery& d) {
    if (!ad || ad->destroyed_) return;
    const bool isLoad = d.callback == AdCallback::Loaded || d.callback == AdCallback::FailedToLoad;
    // Load answers are matched to the load counter and all others to the show counter, so
    // reloading an ad does not invalidate events of a show in progress.
    if (d.generation != (isLoad ? ad->loadGeneration_ : ad->showGeneration_)) return;
    Slot* slot = LiveSlot();
    const bool inSlot = slot && slot->ad.lock() == ad && slot->generation == d.generation;
    switch (d.callback) {
        case AdCallback::Loaded:
            ad->loaded_ = true;
            break;
        case AdCallback::FailedToLoad:
            if (ad->format_ != AdFormat::Banner) ad->loaded_ = false;
            break;
        case AdCallback::Opened:
            if (inSlot) {
                slot->open = true;
                slot->closesAt = d.closesAt;
            }
            break;
        case AdCallback::Closed:
            if (!inSlot) return;  // the end and an early close both answer one show; the first wins
            // Freed before the event is raised, so a Closed handler can show another ad straight
            // away.
            slot_.reset();
            break;
        default:
            break;
    }
    // The ad parameter still owns the ad after this erase, so Record and Deliver below can use it.
    if (ad->format_ == AdFormat::AppOpen && isLoad) std::erase(pendingAppOpen_, ad);
    Record(*ad, d);
    // Last, because a handler may read the new state, start another load or destroy the ad.
    ad->Deliver(d);
}

// An ordered object keeps the fields as inserted: call, format, unit, then the details of a
// failure, reward or payment. Other answers carry just the first three.
void AdsSdk::Record(const AdObject& ad, const AdDelivery& d) {
    nlohmann::ordered_json fields;
    fields["call"] = CallbackName(ad.format_, d.callback);
    fields["format"] = FormatName(ad.format_);
    fields["unit"] = ad.unitId_;
    switch (d.callback) {
        case AdCallback::FailedToLoad:
        case AdCallback::FailedToShow:
            fields["error"] = d.error.message;
            break;
        case AdCallback::EarnedReward:
            fields["amount"] = d.reward.amount;
            fields["rewardType"] = d.reward.type;
            break;
        case AdCallback::Paid:
            fields["currency"] = d.value.currencyCode;
            fields["valueMicros"] = d.value.valueMicros;
            break;
        default:
            break;
    }
    runtime_.GetTrace().Record("ads", std::move(fields));
}

// Bad ADS_* settings are logged and the run goes on with their defaults; the runtime then owns the
// SDK.
void InstallAdsSdk(engine::Runtime& runtime) {
    std::vector<std::string> errors;
    AdsConfig config = ReadAdsConfig(runtime.settings(), errors);
    for (const auto& error : errors) engine::Log::Error("ads settings: {}", error);
    runtime.AddModule(std::make_unique<AdsSdk>(runtime, std::move(config)));
}

}  // namespace pkg::ads_sdk
