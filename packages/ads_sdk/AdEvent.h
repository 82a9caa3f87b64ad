#pragma once
// The handlers of one ad event (loaded, closed, ...). Subscribed, raised and unsubscribed on the main
// thread only: the SDK hops every network callback to the main thread before it raises an event.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pkg::ads_sdk {

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    // Adds `handler`, called after those subscribed earlier. `owner` (a component, say) lets one call
    // remove every handler it added. Returns an id for Unsubscribe.
    std::uint64_t Subscribe(Handler handler, const void* owner = nullptr) {
        const std::uint64_t id = ++lastId_;
        entries_.push_back({id, owner, std::move(handler)});
        return id;
    }
    // Removes one handler; false when no handler has that id.
    bool Unsubscribe(std::uint64_t id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    // Removes every handler `owner` added.
    void UnsubscribeOwner(const void* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    // Calls the handlers subscribed when the event was raised. The list is copied first: a handler may
    // unsubscribe, subscribe, or free the ad object that owns this event.
    void Raise(const Args&... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.handler) e.handler(args...);
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace pkg::ads_sdk
