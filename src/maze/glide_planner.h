#pragma once
// Plans swipes that clear a laid-out maze. The ball glides from its cell over
// consecutive path cells and rests on the last one before a wall (at most 100 cells a
// move), and a move in the direction of the last accepted move is dropped, so a state
// of the ball is its cell and its last direction, and each move a glide between states.
//
// Some glides cannot be undone (the way back runs on past the start), so the states
// fall into groups that can reach each other (strongly connected) and a one-way order
// between the groups. The plan picks a chain of groups whose glides cross every path
// cell, then within each group goes, by breadth-first searches, to the nearest glide
// that crosses a cell not yet crossed, and finally takes the glide into the next group.
#include <cstddef>
#include <vector>

#include "maze/direction.h"
#include "maze/pos.h"

class GlidePlanner {
 public:
  // `cells` as mapGenerator::allPos holds them; a path cell has `done` set.
  explicit GlidePlanner(const std::vector<POS>& cells);

  // Moves from the ball's cell and last accepted direction that cross every path cell;
  // empty when there is nothing left to cross or no plan was found.
  std::vector<Direction> plan(int startX, int startZ, Direction lastDirection) const;
  // Moves that cross each cell of `toCross` (path cells still to visit; the others count
  // as crossed already); empty when `toCross` is empty or no plan crosses them all from
  // here. The search is exhaustive within its budget, so on a maze of the game's sizes an
  // empty answer means some of those cells can no longer be reached.
  std::vector<Direction> planCrossing(int startX, int startZ, Direction lastDirection,
                                      const std::vector<POS>& toCross) const;
  // Whether `moves`, played as the ball would play them, cross every path cell.
  bool covers(int startX, int startZ, Direction lastDirection, const std::vector<Direction>& moves) const;

  // Where a glide from (x, z) in `d` comes to rest, and the cells it enters, in order.
  struct Glide {
    int x = 0, z = 0;
    std::vector<int> entered;  // cell indices
  };
  Glide glide(int x, int z, Direction d) const;

 private:
  // The cells a glide enters lie on a line: indices first, first + stride, ...
  struct CellRun {
    int first = 0, count = 0, stride = 0;
    template <class F>
    void each(F&& f) const {
      for (int k = 0; k < count; ++k) f(first + k * stride);
    }
  };
  struct Edge {
    int to;  // state
    Direction d;
    CellRun entered;
  };
  using Cover = std::vector<bool>;

  int index(int x, int z) const { return x * depth_ + z; }
  bool isPath(int x, int z) const;
  int stateOf(int cell, Direction last) const { return cell * 5 + static_cast<int>(last); }
  std::vector<std::vector<Edge>> edges() const;
  std::vector<int> groups(const std::vector<std::vector<Edge>>& graph, int start, int& count) const;
  bool chooseChain(int group, Cover covered, const std::vector<std::vector<Edge>>& graph,
                   const std::vector<int>& groupOf, const std::vector<Cover>& inner, std::vector<const Edge*>& chain,
                   std::vector<int>& chainFrom, int& budget) const;
  bool coversAll(const Cover& c) const;

  int width_ = 0;
  int depth_ = 0;
  std::vector<bool> path_;
};
