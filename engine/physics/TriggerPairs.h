#pragma once
// Internal: the pairs of colliders (at least one a trigger) whose footprints touch, and the enter and
// exit changes they produce. Each step the pair finder opens a scan and reports every pair whose
// footprints overlap now; Evaluate then compares every pair's touching state with what was last
// reported (a pair missing from the scan no longer overlaps). Storage is reused, so a steady state
// allocates nothing.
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

    // Starts a new scan: pairs not reported by Touch from now on count as apart.
    void BeginScan() { ++scan_; }
    // The footprints of two proxies overlap in the current scan (each pair once per scan).
    void Touch(std::uint32_t a, std::uint64_t serialA, std::uint32_t b, std::uint64_t serialB);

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
    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Record {
        std::uint32_t a = 0, b = 0;
        std::uint64_t serialA = 0, serialB = 0;
        std::uint32_t livePos = 0;
        std::uint64_t scan = 0;  // the last scan in which the shapes overlapped on the plane
        bool reported = false;   // an enter was delivered and no exit since
        // Links in the record lists of proxy a (index 0) and proxy b (index 1).
        std::uint32_t next[2] = {kNone, kNone};
        std::uint32_t prev[2] = {kNone, kNone};
        int SideOf(std::uint32_t proxy) const { return proxy == a ? 0 : 1; }
    };

    static std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
    }
    std::size_t HomeOf(std::uint64_t key) const;
    std::uint32_t Find(std::uint32_t a, std::uint32_t b) const;
    void Insert(std::uint64_t key, std::uint32_t record);
    void Remove(std::uint64_t key);
    void Grow();
    void Link(std::uint32_t record);
    void Unlink(std::uint32_t record);
    void Erase(std::uint32_t record);
    Event MakeEvent(const Record& r, bool enter) const { return {r.a, r.b, r.serialA, r.serialB, enter}; }

    std::vector<Record> records_;
    std::vector<std::uint32_t> freeRecords_;
    std::vector<std::uint32_t> live_;   // records in use, for Evaluate
    std::vector<std::uint32_t> heads_;  // per proxy slot: the first of its records
    // Open addressing with linear probing: record index per pair, kNone where empty.
    std::vector<std::uint32_t> table_;
    std::size_t tableMask_ = 0;
    std::vector<Event> events_;
    std::uint64_t scan_ = 1;
};

template <class Touching>
void TriggerPairs::Evaluate(Touching&& touching) {
    for (std::size_t i = 0; i < live_.size();) {
        const std::uint32_t index = live_[i];
        Record& r = records_[index];
        const bool footprint = r.scan == scan_;
        const bool now = footprint && touching(r.a, r.b);
        if (now != r.reported) {
            r.reported = now;
            events_.push_back(MakeEvent(r, now));
        }
        if (!footprint && !r.reported) {
            Erase(index);  // moves the last live record into position i
            continue;
        }
        ++i;
    }
}

}  // namespace engine
