// Pairs live in a record pool with a free list; each proxy slot keeps the indices of its records, so
// finding a pair, leaving and forgetting cost the proxy's few pairs and never a search of them all.
#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <tuple>

namespace engine {

std::uint32_t TriggerPairs::Find(std::uint32_t a, std::uint32_t b) const {
    if (a >= adjacency_.size() || b >= adjacency_.size()) return kNone;
    const auto& la = adjacency_[a];
    const auto& lb = adjacency_[b];
    const auto& shorter = la.size() <= lb.size() ? la : lb;
    for (std::uint32_t index : shorter) {
        const Record& r = records_[index];
        if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) return index;
    }
    return kNone;
}

void TriggerPairs::Began(std::uint32_t a, std::uint64_t serialA, std::uint32_t b, std::uint64_t serialB) {
    std::uint32_t index = Find(a, b);
    if (index == kNone) {
        if (freeRecords_.empty()) {
            index = static_cast<std::uint32_t>(records_.size());
            records_.emplace_back();
        } else {
            index = freeRecords_.back();
            freeRecords_.pop_back();
        }
        Record& r = records_[index];
        if (serialA > serialB) {
            std::swap(a, b);
            std::swap(serialA, serialB);
        }
        r = Record{a, b, serialA, serialB, static_cast<std::uint32_t>(live_.size()), false, false};
        live_.push_back(index);
        const std::uint32_t top = std::max(a, b);
        if (adjacency_.size() <= top) adjacency_.resize(top + 1);
        adjacency_[a].push_back(index);
        adjacency_[b].push_back(index);
    }
    records_[index].footprint = true;
}

void TriggerPairs::Ended(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t index = Find(a, b);
    if (index != kNone) records_[index].footprint = false;
}

void TriggerPairs::Leave(std::uint32_t proxy) {
    if (proxy >= adjacency_.size()) return;
    for (std::uint32_t index : adjacency_[proxy]) {
        Record& r = records_[index];
        if (!r.reported) continue;
        r.reported = false;
        events_.push_back(MakeEvent(r, false));
    }
}

void TriggerPairs::Forget(std::uint32_t proxy, std::vector<Event>& flushed) {
    for (const Event& e : events_) {
        if (e.a == proxy || e.b == proxy) flushed.push_back(e);
    }
    std::erase_if(events_, [proxy](const Event& e) { return e.a == proxy || e.b == proxy; });
    if (proxy >= adjacency_.size()) return;
    while (!adjacency_[proxy].empty()) {
        const std::uint32_t index = adjacency_[proxy].back();
        if (records_[index].reported) flushed.push_back(MakeEvent(records_[index], false));
        Erase(index);
    }
}

void TriggerPairs::TakeEvents(std::vector<Event>& out) {
    out.clear();
    out.swap(events_);
    SortForDelivery(out);
}

void TriggerPairs::SortForDelivery(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return std::tie(x.enter, x.serialA, x.serialB) < std::tie(y.enter, y.serialA, y.serialB);
    });
}

void TriggerPairs::Unlink(std::vector<std::uint32_t>& list, std::uint32_t record) {
    auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void TriggerPairs::Erase(std::uint32_t index) {
    Record& r = records_[index];
    Unlink(adjacency_[r.a], index);
    Unlink(adjacency_[r.b], index);
    const std::uint32_t pos = r.livePos;
    live_[pos] = live_.back();
    records_[live_[pos]].livePos = pos;
    live_.pop_back();
    freeRecords_.push_back(index);
}

}  // namespace engine
