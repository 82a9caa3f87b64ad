/*
 * Keeps one list of named subscriptions per runtime and runs the matching callbacks in list order
 * when a name is raised. Id 0 marks a subscription as removed; the entry itself leaves the list
 * only when no raise is under way, so Raise can walk by index while callbacks change the list.
 * Entries whose owner was destroyed are skipped at once and swept out by the same clean-up.
 */
#include "packages/character/GlobalEvents.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace pkg::character {

GlobalEvents& GlobalEvents::Get() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (GlobalEvents* bus = runtime.TryGet<GlobalEvents>()) return *bus;
    engine::Log::Error("the global event bus was not installed; installing it now");
    return runtime.AddModule(std::make_unique<GlobalEvents>());
}

EventHandle GlobalEvents::Subscribe(const std::string& name, Callback callback, const engine::Object* owner) {
    if (!callback) return {};
    Subscription s;
    s.id = nextId_++;
    s.name = name;
    s.callback = std::move(callback);
    s.owner = const_cast<engine::Object*>(owner);
    // A destroyed owner and no owner both read as an empty reference; this flag lets Lapsed tell
    // them apart.
    s.hasOwner = owner != nullptr;
    subscriptions_.push_back(std::move(s));
    return {subscriptions_.back().id};
}

void GlobalEvents::Unsubscribe(EventHandle handle) {
    if (!handle) return;
    for (Subscription& s : subscriptions_) {
        if (s.id == handle.id) s.id = 0;
    }
    if (raising_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.Lapsed(); });
}

void GlobalEvents::Unsubscribe(const std::string& name, const engine::Object* owner) {
    for (Subscription& s : subscriptions_) {
        // GetEvenIfDestroyed lets a destroyed owner still match; hasOwner keeps a null `owner`
        // from matching subscriptions made without one.
        if (s.name == name && s.hasOwner && s.owner.GetEvenIfDestroyed() == owner) s.id = 0;
    }
    if (raising_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.Lapsed(); });
}

void GlobalEvents::Raise(const std::string& name) {
    if (raised_.size() >= kRaisedKept) raised_.erase(raised_.begin());
    raised_.push_back(name);
    // Walk by index over the subscriptions that existed when the raise began: callbacks may subscribe
    // (appending) or unsubscribe (marking) while it runs.
    ++raising_;
    // With nextId_ at 4, ids 1 to 3 may run; a callback subscribed during this raise gets 4 and is
    // passed over.
    const std::uint64_t lastId = nextId_;
    for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
        if (subscriptions_[i].id >= lastId || subscriptions_[i].Lapsed() || subscriptions_[i].name != name)
            continue;
        // Subscribing inside the callback may also reallocate the list, which would leave a
        // reference into it dangling.
        Callback callback = subscriptions_[i].callback;  // the callback may unsubscribe itself
        callback();
    }
    --raising_;
    if (raising_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.Lapsed(); });
}

std::size_t GlobalEvents::SubscriberCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [&](const Subscription& s) { return !s.Lapsed() && s.name == name; }));
}

void InstallGlobalEvents(engine::Runtime& runtime) {
    if (!runtime.TryGet<GlobalEvents>()) runtime.AddModule(std::make_unique<GlobalEvents>());
}

}  // namespace pkg::character
