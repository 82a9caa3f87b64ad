#pragma once
// Internal: the pairs of colliders (at least one a trigger) whose footprints touch, and the enter and
// exit changes they produce. Whatever finds footprint overlaps (Box2D's contact listener today, a
// sensor grid later) reports Began/Ended; after each step Evaluate compares every pair's touching
// state with what was last reported. Storage is reused, so a steady state allocates nothing.
#include <cstdint>
#include <vector>

namespace engine {

class TriggerPairs {
  public:
    // One change of a pair, named by proxy slots; `a` is the side that joined its space first.
    struct Event {
        std::uint32_t a = 0, b = 0;
        std::uint64_t serialA = 0, serialB = 0;
        bool enter = false;
    };

    // The footprints of two proxies started / stopped overlapping.
    void Began(std::uint32_t a, std::uint64_t serialA, std::uint32_t b, std::uint64_t serialB);
    void Ended(std::uint32_t a, std::uint32_t b);

    // The proxy left the space: each of its reported pairs exits at the next dispatch.
    void Leave(std::uint32_t proxy);
    // The proxy is going away: its reported pairs and its queued events move to `flushed` (to be
    // delivered now, while it can still be named), and its pairs are dropped.
    void Forget(std::uint32_t proxy, std::vector<Event>& flushed);

    // Queues an event for each pair whose touching state (footprints overlap and `touching(a, b)`)
    // differs from what was reported, and drops pairs that neither touch nor were reported.
    template <class Touching>
    void Evaluate(Touching&& touching);

    // Moves the queued events into `out` (cleared first) in delivery order: exits before enters,
    // each by the pair's join order.
    void TakeEvents(std::vector<Event>& out);
    // Puts events in delivery order.
    static void SortForDelivery(std::vector<Event>& events);
    // Drops every queued event (nothing is delivered any more).
    void DropEvents() { events_.clear(); }
    std::size_t PairCount() const { return live_.size(); }

  private:
    struct Record {
        std::uint32_t a = 0, b = 0;
        std::uint64_t serialA = 0, serialB = 0;
        std::uint32_t livePos = 0;
        bool footprint = false;  // the shapes overlap on the plane
        bool reported = false;   // an enter was delivered and no exit since
    };

    std::uint32_t Find(std::uint32_t a, std::uint32_t b) const;
    void Erase(std::uint32_t record);
    static void Unlink(std::vector<std::uint32_t>& list, std::uint32_t record);
    Event MakeEvent(const Record& r, bool enter) const { return {r.a, r.b, r.serialA, r.serialB, enter}; }

    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeRecords_;
    std::vector<std::uint32_t> live_;                    // records in use, for Evaluate
    std::vector<std::vector<std::uint32_t>> adjacency_;  // per proxy slot: its records
    std::vector<Event> events_;
};

template <class Touching>
void TriggerPairs::Evaluate(Touching&& touching) {
    for (std::size_t i = 0; i < live_.size();) {
        const std::uint32_t index = live_[i];
        Record& r = records_[index];
        const bool now = r.footprint && touching(r.a, r.b);
        if (now != r.reported) {
            r.reported = now;
            events_.push_back(MakeEvent(r, now));
        }
        if (!r.footprint && !r.reported) {
            Erase(index);  // moves the last live record into position i
            continue;
        }
        ++i;
    }
}

}  // namespace engine
