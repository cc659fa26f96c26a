#pragma once
// One maze grid cell: a wall (filled), a path cell (done), or neither yet.
class POS {
 public:
  POS() = default;
  POS(int x_, int z_, bool filled_ = false, bool done_ = false) : x(x_), z(z_), filled(filled_), done(done_) {}

  int x = 0;
  int z = 0;
  bool filled = false;
  bool done = false;
};
