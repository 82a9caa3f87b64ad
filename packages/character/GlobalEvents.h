#pragma once
// The global named-event bus of the character kit: anything raises an event by name, and callbacks
// subscribed under that name run, in subscription order. The bus belongs to the runtime (a module
// installed by the packages' set-up), so each run and each test starts with no subscribers.
//
//   auto& events = GlobalEvents::Get();
//   handle = events.Subscribe("OpenDoors", [this] { OnInteracted(); }, this);
//   events.Raise("OpenDoors");
//   events.Unsubscribe(handle);   // or Unsubscribe("OpenDoors", this)
//
// A subscription with an owner is dropped once the owner is destroyed, so a callback never reaches a
// component that is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
}

namespace pkg::character {

// Names one subscription; an empty handle names none.
struct EventHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventHandle&) const = default;
};

// The bus of one runtime.
class GlobalEvents final : public engine::RuntimeModule {
  public:
    using Callback = std::function<void()>;

    // The bus of the current runtime. A runtime set up without it gets one here, with an error line:
    // the packages' set-up installs it before any frame runs.
    static GlobalEvents& Get();

    // Adds `callback` under `name`; with an `owner`, it lapses when the owner is destroyed.
    EventHandle Subscribe(const std::string& name, Callback callback, const engine::Object* owner = nullptr);
    // Removes one subscription; unknown or empty handles are ignored.
    void Unsubscribe(EventHandle handle);
    // Removes every subscription of `owner` under `name`.
    void Unsubscribe(const std::string& name, const engine::Object* owner);
    // Runs the callbacks subscribed under `name` when it is raised. A callback subscribed while the
    // event is being raised waits for the next raise; one unsubscribed meanwhile does not run.
    void Raise(const std::string& name);
    // Live subscriptions under `name`.
    std::size_t SubscriberCount(const std::string& name) const;
    // The names raised, in order, the most recent kRaisedKept (for tests and tools).
    static constexpr std::size_t kRaisedKept = 256;
    const std::vector<std::string>& raised() const { return raised_; }

  private:
    struct Subscription {
        std::uint64_t id = 0;
        std::string name;
        Callback callback;
        engine::Ref<engine::Object> owner;
        bool hasOwner = false;
        bool Lapsed() const { return id == 0 || (hasOwner && !owner); }
    };

    std::vector<Subscription> subscriptions_;
    std::vector<std::string> raised_;
    std::uint64_t nextId_ = 1;
    int raising_ = 0;  // nested raises: removal is deferred while a raise walks the list
};

// Adds the bus to a runtime (once).
void InstallGlobalEvents(engine::Runtime& runtime);

}  // namespace pkg::character
