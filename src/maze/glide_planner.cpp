/*
 * Plans moves that carry the ball over the wanted cells, given that it glides up to a wall and
 * ignores a repeat of its last direction. A state is a cell plus that last direction; edges links
 * the states by glides, groups finds the sets whose states can all reach each other, chooseChain
 * picks a one-way series of groups that covers everything, and planCrossing turns it into moves.
 * An empty plan means either that nothing needs crossing or that no way was found.
 */
#include "maze/glide_planner.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "maze/controls.h"

namespace {
constexpr Direction kMoves[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
// Limits the calls of chooseChain in one plan, since the possible chains can multiply quickly;
// when it runs out, the plan is empty.
constexpr int kChainSearchBudget = 200000;
}  // namespace

GlidePlanner::GlidePlanner(const std::vector<POS>& cells) {
  for (const POS& c : cells) {
    // Cells that are not done widen the grid too, but stay false in path_, so isPath treats a wall
    // and a place outside alike.
    width_ = std::max(width_, c.x + 1);
    depth_ = std::max(depth_, c.z + 1);
  }
  path_.assign(static_cast<std::size_t>(width_ * depth_), false);
  for (const POS& c : cells)
    if (c.done && c.x >= 0 && c.z >= 0) path_[static_cast<std::size_t>(index(c.x, c.z))] = true;
}

bool GlidePlanner::isPath(int x, int z) const {
  return x >= 0 && z >= 0 && x < width_ && z < depth_ && path_[static_cast<std::size_t>(index(x, z))];
}

bool GlidePlanner::coversAll(const Cover& c) const {
  // Only path cells are asked for; marks on other cells do not matter, and a grid without path
  // cells counts as covered.
  for (std::size_t i = 0; i < path_.size(); ++i)
    if (path_[i] && !c[i]) return false;
  return true;
}

GlidePlanner::Glide GlidePlanner::glide(int x, int z, Direction d) const {
  Glide g{x, z, {}};
  const GridStep s = stepOf(d);
  // Uses the same step limit as MovePlayer, so that a planned glide ends where the ball does.
  // Against a wall it returns the starting cell and enters nothing.
  for (int i = 0; i < controls::kMaxMoveCells && isPath(g.x + s.dx, g.z + s.dz); ++i) {
    g.x += s.dx;
    g.z += s.dz;
    g.entered.push_back(index(g.x, g.z));
  }
  return g;
}

std::vector<std::vector<GlidePlanner::Edge>> GlidePlanner::edges() const {
  // Five states for each cell, because the last direction can be any of the four or None.
  std::vector<std::vector<Edge>> graph(path_.size() * 5);
  for (int cell = 0; cell < static_cast<int>(path_.size()); ++cell) {
    if (!path_[static_cast<std::size_t>(cell)]) continue;
    // A glide does not depend on the last direction: one per direction serves every state.
    Edge out[4];
    for (int i = 0; i < 4; ++i) {
      const Direction d = kMoves[i];
      const Glide g = glide(cell / depth_, cell % depth_, d);
      const GridStep s = stepOf(d);
      const int stride = s.dx * depth_ + s.dz;
      // The entered cells are evenly spaced, so an edge stores the first cell, their count and the
      // stride. At a depth of 10, cell 23 is x 2, z 3; gliding three cells to the right enters 33,
      // 43 and 53. A glide blocked at once is still an edge: it changes the last direction and so
      // makes another glide possible.
      out[i] = {stateOf(index(g.x, g.z), d), d, {cell + stride, static_cast<int>(g.entered.size()), stride}};
    }
    for (int last = 0; last < 5; ++last) {
      auto& edges = graph[static_cast<std::size_t>(stateOf(cell, static_cast<Direction>(last)))];
      edges.reserve(4);
      // A repeat of the last direction gets no edge, as MovePlayer would drop it; after None all
      // four remain.
      for (const Edge& e : out)
        if (static_cast<int>(e.d) != last) edges.push_back(e);
    }
  }
  return graph;
}

// Strongly connected groups of the states reachable from `start` (Tarjan, iterative);
// -1 for states out of reach.
std::vector<int> GlidePlanner::groups(const std::vector<std::vector<Edge>>& graph, int start, int& count) const {
  const std::size_t n = graph.size();
  std::vector<int> order(n, -1), low(n, 0), groupOf(n, -1);
  std::vector<char> onStack(n, 0);
  std::vector<int> stack;
  // An explicit stack of states, each with the number of its next edge, takes the place of
  // recursion.
  std::vector<std::pair<int, std::size_t>> calls;
  int next = 0;
  count = 0;
  auto enter = [&](int v) {
    order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = next++;
    stack.push_back(v);
    onStack[static_cast<std::size_t>(v)] = 1;
    calls.push_back({v, 0});
  };
  enter(start);
  while (!calls.empty()) {
    // i is a reference, so i++ saves the progress in the entry. enter may reallocate calls and
    // leave v and i dangling, so they are not used after it.
    auto& [v, i] = calls.back();
    const auto& out = graph[static_cast<std::size_t>(v)];
    if (i < out.size()) {
      const int w = out[i++].to;
      // An unseen state is entered, and one still on the stack can lower low. One whose group is
      // already closed is passed over, since it cannot lead back here.
      if (order[static_cast<std::size_t>(w)] < 0)
        enter(w);
      else if (onStack[static_cast<std::size_t>(w)])
        low[static_cast<std::size_t>(v)] = std::min(low[static_cast<std::size_t>(v)], order[static_cast<std::size_t>(w)]);
      continue;
    }
    // Copied because pop_back ends the life of what v refers to.
    const int done = v;
    calls.pop_back();
    if (!calls.empty()) {
      const int parent = calls.back().first;
      low[static_cast<std::size_t>(parent)] =
          std::min(low[static_cast<std::size_t>(parent)], low[static_cast<std::size_t>(done)]);
    }
    // Nothing below this state on the stack could be reached from it, so it and all states above
    // it form one group.
    if (low[static_cast<std::size_t>(done)] == order[static_cast<std::size_t>(done)]) {
      int w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack[static_cast<std::size_t>(w)] = 0;
        groupOf[static_cast<std::size_t>(w)] = count;
      } while (w != done);
      ++count;
    }
  }
  return groupOf;
}

// Depth-first over the one-way order of groups: inside a group every glide can be
// taken, so a group adds all its inner cells; a glide out of it adds its own.
bool GlidePlanner::chooseChain(int group, Cover covered, const std::vector<std::vector<Edge>>& graph,
                               const std::vector<int>& groupOf, const std::vector<Cover>& inner,
                               std::vector<const Edge*>& chain, std::vector<int>& chainFrom, int& budget) const {
  // The budget is shared by the whole search. covered is a copy for each call and needs no
  // undoing, unlike chain and chainFrom, which are popped after a failed try.
  if (--budget < 0) return false;
  const Cover& mine = inner[static_cast<std::size_t>(group)];
  for (std::size_t i = 0; i < covered.size(); ++i) covered[i] = covered[i] || mine[i];
  if (coversAll(covered)) return true;
  for (std::size_t s = 0; s < graph.size(); ++s) {
    if (groupOf[s] != group) continue;
    for (const Edge& e : graph[s]) {
      const int target = groupOf[static_cast<std::size_t>(e.to)];
      // Glides within the group are already counted in `mine`. Leaving a group is final, so the
      // recursion cannot come back to it and must end.
      if (target == group) continue;
      Cover next = covered;
      e.entered.each([&](int c) { next[static_cast<std::size_t>(c)] = true; });
      // Points into graph, which therefore must not change while the chain is in use; planCrossing
      // later recognises the edge by this address.
      chain.push_back(&e);
      chainFrom.push_back(static_cast<int>(s));
      if (chooseChain(target, next, graph, groupOf, inner, chain, chainFrom, budget)) return true;
      chain.pop_back();
      chainFrom.pop_back();
      if (budget < 0) return false;
    }
  }
  return false;
}

std::vector<Direction> GlidePlanner::plan(int startX, int startZ, Direction lastDirection) const {
  // The start is left out, since the ball already stands on it.
  std::vector<POS> every;
  for (int x = 0; x < width_; ++x)
    for (int z = 0; z < depth_; ++z)
      if (isPath(x, z) && !(x == startX && z == startZ)) every.push_back(POS(x, z));
  return planCrossing(startX, startZ, lastDirection, every);
}

std::vector<Direction> GlidePlanner::planCrossing(int startX, int startZ, Direction lastDirection,
                                                  const std::vector<POS>& toCross) const {
  if (!isPath(startX, startZ)) return {};
  const auto graph = edges();
  const int start = stateOf(index(startX, startZ), lastDirection);
  int count = 0;
  const std::vector<int> groupOf = groups(graph, start, count);

  // For each group, the cells crossed by glides that stay inside it, not only those where they
  // stop.
  std::vector<Cover> inner(static_cast<std::size_t>(count), Cover(path_.size(), false));
  for (std::size_t s = 0; s < graph.size(); ++s) {
    if (groupOf[s] < 0) continue;
    for (const Edge& e : graph[s])
      if (groupOf[static_cast<std::size_t>(e.to)] == groupOf[s])
        e.entered.each([&](int c) { inner[static_cast<std::size_t>(groupOf[s])][static_cast<std::size_t>(c)] = true; });
  }

  // Starts with every path cell marked as covered and then clears the wanted ones, so the rest
  // never hold up the plan. Wanted cells that are not path are ignored.
  Cover covered(path_);
  for (const POS& c : toCross)
    if (isPath(c.x, c.z)) covered[static_cast<std::size_t>(index(c.x, c.z))] = false;
  covered[static_cast<std::size_t>(index(startX, startZ))] = true;
  if (coversAll(covered)) return {};
  std::vector<const Edge*> chain;
  std::vector<int> chainFrom;
  int budget = kChainSearchBudget;
  if (!chooseChain(groupOf[static_cast<std::size_t>(start)], covered, graph, groupOf, inner, chain, chainFrom, budget))
    return {};

  // Walk the chain: in each group, the nearest fresh inner glide again and again, then
  // the way to the glide out.
  std::vector<Direction> moves;
  int at = start;
  auto take = [&](const Edge& e) {
    e.entered.each([&](int c) { covered[static_cast<std::size_t>(c)] = true; });
    moves.push_back(e.d);
    at = e.to;
  };
  // Breadth-first inside the current group to the first state from which `wanted`
  // accepts an edge; the edges on the way are taken, then that edge.
  auto reach = [&](const std::function<bool(int from, const Edge&)>& wanted) {
    const int group = groupOf[static_cast<std::size_t>(at)];
    // -2 marks a state not seen yet, -1 the start of this search; any other value is the state it
    // was reached from.
    std::vector<int> prev(graph.size(), -2);
    std::vector<const Edge*> via(graph.size(), nullptr);
    std::deque<int> queue{at};
    prev[static_cast<std::size_t>(at)] = -1;
    while (!queue.empty()) {
      const int s = queue.front();
      queue.pop_front();
      for (const Edge& e : graph[static_cast<std::size_t>(s)]) {
        // Tested before the group check, so the wanted edge may lead out of the group although the
        // search itself stays inside.
        if (wanted(s, e)) {
          std::vector<const Edge*> way;
          // The way is collected from its end back to the start, hence the reversal before the
          // moves are taken.
          for (int t = s; prev[static_cast<std::size_t>(t)] != -1; t = prev[static_cast<std::size_t>(t)])
            way.push_back(via[static_cast<std::size_t>(t)]);
          std::reverse(way.begin(), way.end());
          for (const Edge* w : way) take(*w);
          take(e);
          return true;
        }
        if (groupOf[static_cast<std::size_t>(e.to)] != group || prev[static_cast<std::size_t>(e.to)] != -2) continue;
        prev[static_cast<std::size_t>(e.to)] = s;
        via[static_cast<std::size_t>(e.to)] = &e;
        queue.push_back(e.to);
      }
    }
    return false;
  };
  // Runs once more than there are links: two glides out mean three groups, and the last one only
  // has inner cells to cover.
  for (std::size_t link = 0; link <= chain.size(); ++link) {
    const int group = groupOf[static_cast<std::size_t>(at)];
    auto freshInner = [&](int, const Edge& e) {
      if (groupOf[static_cast<std::size_t>(e.to)] != group) return false;
      bool fresh = false;
      e.entered.each([&](int c) { fresh = fresh || !covered[static_cast<std::size_t>(c)]; });
      return fresh;
    };
    // Each success covers at least one new cell, so the loop ends.
    while (!coversAll(covered) && reach(freshInner)) {
    }
    if (link == chain.size() || coversAll(covered)) break;
    const Edge* out = chain[link];
    const int from = chainFrom[link];
    if (!reach([&](int s, const Edge& e) { return s == from && &e == out; })) return {};
  }
  // A list that misses a wanted cell is never returned.
  return coversAll(covered) ? moves : std::vector<Direction>{};
}

// Replays a move list with the same glides and checks it against every path cell, so a list from
// planCrossing for fewer cells can fail here.
bool GlidePlanner::covers(int startX, int startZ, Direction lastDirection, const std::vector<Direction>& moves) const {
  Cover crossed(path_.size(), false);
  if (isPath(startX, startZ)) crossed[static_cast<std::size_t>(index(startX, startZ))] = true;
  int x = startX, z = startZ;
  Direction last = lastDirection;
  for (Direction d : moves) {
    if (d == last) continue;  // dropped, as the ball drops it
    const Glide g = glide(x, z, d);
    for (int i : g.entered) crossed[static_cast<std::size_t>(i)] = true;
    x = g.x;
    z = g.z;
    last = d;
  }
  return coversAll(crossed);
}
