#pragma once
// A ribbon that follows its object: points laid as the object moves, each living
// `time` seconds of game time, the ribbon narrowing and fading towards its tail.
// Switching `emitting` off stops new points (the old ones still fade); clear() drops all.
#include <deque>

#include "platform/engine/world.h"

namespace tp {

class Trail : public BehaviourOf<Trail> {
 public:
  using RegistryKind = Trail;  // the drawing finds it without a search
  struct Point {
    Vec3 position;
    float born;  // game time
  };

  Color startColor = Color::white();
  float width = 0.3f;           // world units at the head
  float time = 0.5f;            // seconds each point lives
  float minVertexDistance = 0.08f;
  bool emitting = true;

  void clear() { points_.clear(); }
  // The laid points, oldest first. While emitting, the ribbon runs on from the last
  // one to the object's current position.
  const std::deque<Point>& points() const { return points_; }
  // A point's colour and width by its age: startColor and width at the head, fading
  // to nothing at `time`.
  Color colorAt(float age) const;
  float widthAt(float age) const;

  void afterFrameTick() override;
  void becameInactive() override { clear(); }

 private:
  std::deque<Point> points_;
};

}  // namespace tp
