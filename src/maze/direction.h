#pragma once
// The four grid directions of the maze, and None, which steps like Down.
enum class Direction : int { Left = 0, Right = 1, Up = 2, Down = 3, None = 4 };

struct GridStep {
  int dx = 0;
  int dz = 0;
};

// Left: x - 1, Right: x + 1, Up: z - 1, Down: z + 1; None and any other value: z + 1.
constexpr GridStep stepOf(Direction d) {
  switch (d) {
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::Up: return {0, -1};
    default: return {0, 1};
  }
}
