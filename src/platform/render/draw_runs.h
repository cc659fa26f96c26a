#pragma once
// Sorts a pass's draws into runs that one instanced call draws: draws of the same mesh
// range with the same GL state, whatever their placement and colour.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tp {

class DrawRuns {
 public:
  struct Run {
    std::size_t first = 0, count = 0;  // into order()
  };

  // `key(i)`: a hash of what draw i asks of its run's state; `same(i, j)`: draws i and j
  // can be drawn by one call. With `keepOrder` only neighbours join (blended surfaces,
  // which must be drawn in their order); otherwise a draw joins the first run it fits,
  // and the runs come in the order of their first draws, each draw keeping its place in
  // its run (opaque surfaces sorted front to back stay about so).
  template <typename Key, typename Same>
  void gather(std::size_t count, bool keepOrder, Key key, Same same);
  // The draws' indices, run after run.
  const std::vector<std::uint32_t>& order() const { return order_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  std::vector<Run> runs_;
  std::vector<std::uint32_t> firstOf_;  // each run's first draw
  std::vector<std::uint32_t> nextOf_;   // the next run with the same key
  std::vector<std::uint32_t> runOf_;    // each draw's run
  std::vector<std::uint32_t> order_;
  std::unordered_map<std::uint64_t, std::uint32_t> byKey_;  // the first run of each key
};

template <typename Key, typename Same>
void DrawRuns::gather(std::size_t count, bool keepOrder, Key key, Same same) {
  runs_.clear();
  firstOf_.clear();
  nextOf_.clear();
  byKey_.clear();
  runOf_.resize(count);
  auto open = [&](std::uint32_t draw) {
    runs_.push_back({});
    firstOf_.push_back(draw);
    nextOf_.push_back(kNone);
    return static_cast<std::uint32_t>(runs_.size() - 1);
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t run = kNone;
    if (keepOrder) {
      run = !runs_.empty() && same(firstOf_.back(), i) ? static_cast<std::uint32_t>(runs_.size() - 1) : open(i);
    } else if (!runs_.empty() && same(firstOf_[runOf_[i - 1]], i)) {
      run = runOf_[i - 1];  // most often the run of the draw before
    } else {
      auto it = byKey_.try_emplace(key(i), kNone).first;
      std::uint32_t last = kNone;
      for (run = it->second; run != kNone && !same(firstOf_[run], i); run = nextOf_[run]) last = run;
      if (run == kNone) {
        run = open(i);
        (last == kNone ? it->second : nextOf_[last]) = run;
      }
    }
    runOf_[i] = run;
    ++runs_[run].count;
  }
  std::size_t first = 0;
  for (Run& r : runs_) {
    r.first = first;
    first += r.count;
    r.count = 0;
  }
  order_.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Run& r = runs_[runOf_[i]];
    order_[r.first + r.count++] = i;
  }
}

}  // namespace tp
