#pragma once
// A list of pointers kept in a fixed order (the order their objects were made), cheap
// to add to and take from while it is being walked. A removed entry leaves a hole that
// keeps its place, so a walk in progress is never disturbed; holes are squeezed out
// when no walk is under way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tp {

struct OrderKey {
  std::uint64_t object = 0;  // the object's creation serial
  std::uint32_t slot = 0;    // a behaviour's place on its object
  friend bool operator<(const OrderKey& a, const OrderKey& b) {
    return a.object != b.object ? a.object < b.object : a.slot < b.slot;
  }
  friend bool operator==(const OrderKey& a, const OrderKey& b) { return a.object == b.object && a.slot == b.slot; }
};

template <class T>
class OrderedList {
 public:
  void insert(OrderKey key, T* item) {
    if (entries_.empty() || entries_.back().key < key) {
      entries_.push_back({key, item});
      return;
    }
    auto at = lowerBound(key);
    if (at != entries_.end() && at->key == key) {
      if (!at->item) --holes_;
      at->item = item;
      return;
    }
    const std::size_t index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, {key, item});
    // The entry a walk stands on moved one place on.
    for (std::size_t* cursor : cursors_)
      if (*cursor >= index) ++*cursor;
  }

  void erase(OrderKey key) {
    auto at = lowerBound(key);
    if (at == entries_.end() || !(at->key == key) || !at->item) return;
    at->item = nullptr;
    ++holes_;
    if (cursors_.empty() && holes_ * 4 > entries_.size()) squeeze();
  }

  // Calls fn(T&) for each entry in order, entries added during the walk included when
  // they fall after the current one, except those with an object serial of `cap` or
  // more (objects made during the walk).
  template <class F>
  void walk(std::uint64_t cap, F&& fn) {
    std::size_t cursor = 0;
    cursors_.push_back(&cursor);
    for (; cursor < entries_.size(); ++cursor) {
      const Entry e = entries_[cursor];
      if (e.key.object >= cap) break;
      if (e.item) fn(*e.item);
    }
    cursors_.erase(std::find(cursors_.begin(), cursors_.end(), &cursor));
    if (cursors_.empty() && holes_ > 0) squeeze();
  }

  // Calls fn(T&) for each entry in order; a fn that returns bool stops the walk by
  // returning false. fn must not change the list.
  template <class F>
  void each(F&& fn) const {
    for (const Entry& e : entries_) {
      if (!e.item) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
        if (!fn(*e.item)) return;
      } else {
        fn(*e.item);
      }
    }
  }

  std::size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    OrderKey key;
    T* item;
  };
  typename std::vector<Entry>::iterator lowerBound(OrderKey key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const OrderKey& k) { return e.key < k; });
  }
  void squeeze() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.item; }),
                   entries_.end());
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::vector<std::size_t*> cursors_;  // walks under way, innermost last
  std::size_t holes_ = 0;
};

}  // namespace tp
