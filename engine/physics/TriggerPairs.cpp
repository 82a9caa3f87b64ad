// Pairs live in a record pool with a free list. An open-addressing table (linear probing, deletion by
// shifting the probe run back) finds a pair from its two slots in constant time; each proxy slot heads
// an intrusive doubly linked list of its records, so leaving and forgetting cost the proxy's few
// pairs. Nothing is allocated per pair once the pool and the table have grown to the peak count.
#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <tuple>

namespace engine {

// The mask can stand in for a modulo because the table size is a power of two: Grow starts at 64
// and doubles.
std::size_t TriggerPairs::HomeOf(std::uint64_t key) const {
    // A 64-bit mix (the finaliser of SplitMix64) spreads neighbouring slot numbers over the table.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & tableMask_;
}

// Either order of a and b gives the same key. The probe ends because Insert keeps the table at
// most half full, so an empty slot turns up.
std::uint32_t TriggerPairs::Find(std::uint32_t a, std::uint32_t b) const {
    if (table_.empty()) return kNone;
    const std::uint64_t key = KeyOf(a, b);
    for (std::size_t i = HomeOf(key);; i = (i + 1) & tableMask_) {
        const std::uint32_t index = table_[i];
        if (index == kNone) return kNone;
        const Record& r = records_[index];
        if (KeyOf(r.a, r.b) == key) return index;
    }
}

void TriggerPairs::Insert(std::uint64_t key, std::uint32_t record) {
    // The count includes the record about to go in: 64 slots take 32 pairs, and the 33rd (2 * 33 =
    // 66) doubles the table.
    if (2 * (live_.size() + 1) > table_.size()) Grow();
    std::size_t i = HomeOf(key);
    while (table_[i] != kNone) i = (i + 1) & tableMask_;
    table_[i] = record;
}

// The key must be in the table, or the search would reach an empty slot and index records_ with
// kNone.
void TriggerPairs::Remove(std::uint64_t key) {
    std::size_t hole = HomeOf(key);
    while (KeyOf(records_[table_[hole]].a, records_[table_[hole]].b) != key) hole = (hole + 1) & tableMask_;
    // Move back each later entry of the run whose home does not lie between the hole and it.
    for (std::size_t i = (hole + 1) & tableMask_; table_[i] != kNone; i = (i + 1) & tableMask_) {
        const Record& r = records_[table_[i]];
        const std::size_t home = HomeOf(KeyOf(r.a, r.b));
        // Both distances wrap with the table. With the hole at 5 and an entry at 7, home 4 gives 3
        // >= 2 and the entry moves; home 6 gives 1 < 2 and it stays, since its probe starts past
        // the hole.
        if (((i - home) & tableMask_) >= ((i - hole) & tableMask_)) {
            table_[hole] = table_[i];
            hole = i;
        }
    }
    table_[hole] = kNone;
}

void TriggerPairs::Grow() {
    const std::size_t size = std::max<std::size_t>(64, table_.size() * 2);
    table_.assign(size, kNone);
    tableMask_ = size - 1;
    for (std::uint32_t index : live_) {
        std::size_t i = HomeOf(KeyOf(records_[index].a, records_[index].b));
        while (table_[i] != kNone) i = (i + 1) & tableMask_;
        table_[i] = index;
    }
}

void TriggerPairs::Link(std::uint32_t index) {
    Record& r = records_[index];
    for (int side = 0; side < 2; ++side) {
        const std::uint32_t proxy = side == 0 ? r.a : r.b;
        const std::uint32_t head = heads_[proxy];
        r.prev[side] = kNone;
        r.next[side] = head;
        // The old head may hold this proxy as its other side, so SideOf picks the link to change,
        // not `side`.
        if (head != kNone) records_[head].prev[records_[head].SideOf(proxy)] = index;
        heads_[proxy] = index;
    }
}

void TriggerPairs::Unlink(std::uint32_t index) {
    const Record& r = records_[index];
    for (int side = 0; side < 2; ++side) {
        const std::uint32_t proxy = side == 0 ? r.a : r.b;
        const std::uint32_t prev = r.prev[side], next = r.next[side];
        if (prev != kNone) {
            records_[prev].next[records_[prev].SideOf(proxy)] = next;
        } else {
            heads_[proxy] = next;
        }
        if (next != kNone) records_[next].prev[records_[next].SideOf(proxy)] = prev;
    }
}

void TriggerPairs::Touch(std::uint32_t a, std::uint64_t serialA, std::uint32_t b, std::uint64_t serialB) {
    std::uint32_t index = Find(a, b);
    if (index == kNone) {
        if (freeRecords_.empty()) {
            index = static_cast<std::uint32_t>(records_.size());
            records_.emplace_back();
        } else {
            index = freeRecords_.back();
            freeRecords_.pop_back();
        }
        if (serialA > serialB) {
            std::swap(a, b);
            std::swap(serialA, serialB);
        }
        // Must come before live_.push_back: if Insert grows the table, Grow re-adds each live
        // record, and this one would end up in it twice.
        Insert(KeyOf(a, b), index);
        Record& r = records_[index];
        // A reused record still holds its last pair's flag and links; clearing `reported` lets
        // Evaluate raise the enter.
        r = Record{};
        r.a = a;
        r.b = b;
        r.serialA = serialA;
        r.serialB = serialB;
        r.livePos = static_cast<std::uint32_t>(live_.size());
        live_.push_back(index);
        const std::uint32_t top = std::max(a, b);
        if (heads_.size() <= top) heads_.resize(top + 1, kNone);
        Link(index);
    }
    records_[index].scan = scan_;
}

// The records stay linked and in the table; with `reported` cleared, the next Evaluate drops those
// its scan did not touch.
void TriggerPairs::Leave(std::uint32_t proxy) {
    if (proxy >= heads_.size()) return;
    for (std::uint32_t index = heads_[proxy]; index != kNone;) {
        Record& r = records_[index];
        if (r.reported) {
            r.reported = false;
            events_.push_back(MakeEvent(r, false));
        }
        index = r.next[r.SideOf(proxy)];
    }
}

// Queued events are appended ahead of the new exits, so a pair whose enter was still waiting
// yields both. `flushed` is not cleared first.
void TriggerPairs::Forget(std::uint32_t proxy, std::vector<Event>& flushed) {
    for (const Event& e : events_) {
        if (e.a == proxy || e.b == proxy) flushed.push_back(e);
    }
    std::erase_if(events_, [proxy](const Event& e) { return e.a == proxy || e.b == proxy; });
    if (proxy >= heads_.size()) return;
    // Erase unlinks the head, so the head is read afresh each round until the list is empty.
    while (heads_[proxy] != kNone) {
        const std::uint32_t index = heads_[proxy];
        if (records_[index].reported) flushed.push_back(MakeEvent(records_[index], false));
        Erase(index);
    }
}

void TriggerPairs::TakeEvents(std::vector<Event>& out) {
    out.clear();
    // The swap leaves events_ with the caller's old buffer to fill next.
    out.swap(events_);
    SortForDelivery(out);
}

void TriggerPairs::SortForDelivery(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return std::tie(x.enter, x.serialA, x.serialB) < std::tie(y.enter, y.serialA, y.serialB);
    });
}

void TriggerPairs::Erase(std::uint32_t index) {
    Record& r = records_[index];
    // Remove finds the table entry through the record's own a and b, so the record must stay
    // intact until it goes on the free list.
    Remove(KeyOf(r.a, r.b));
    Unlink(index);
    const std::uint32_t pos = r.livePos;
    // The last live record fills the gap, so removal takes constant time. If this record is itself
    // the last, it is written onto itself and pop_back drops it.
    live_[pos] = live_.back();
    records_[live_[pos]].livePos = pos;
    live_.pop_back();
    freeRecords_.push_back(index);
}

}  // namespace engine
