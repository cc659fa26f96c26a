#pragma once
// A burst of small particles from its object's position, played when the object
// becomes active (a clone of an effect template plays at once). The particles live in
// the world, fly out, fall under gravity, shrink and fade; they move on game time.
// Set startColor on the template before cloning it to colour the clone's burst.
#include <cstdint>
#include <vector>

#include "platform/engine/world.h"

namespace tp {

class ParticleBurst : public BehaviourOf<ParticleBurst> {
 public:
  using RegistryKind = ParticleBurst;  // the drawing finds it without a search
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
  };

  int count = 24;
  float lifetime = 0.9f;        // seconds; each particle lives 70 to 100 % of it
  float speed = 3.0f;           // units per second at the start
  float speedVariation = 0.45f; // fraction of `speed` taken off at random
  float gravity = 7.0f;         // units per second squared, downwards
  float drag = 1.2f;            // slows particles by this fraction per second
  float upwardBias = 0.6f;      // 0: all directions alike, 1: only upwards
  float size = 0.16f;           // diameter in world units
  Color startColor = Color::white();
  float colorVariation = 0.08f; // brightness jitter between particles
  bool playOnActive = true;
  bool shaded = true;           // small lit spheres; false: flat soft discs

  void play();
  void stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the particles by `dt` seconds (the frame tick does this on game time).
  void simulate(float dt);

  void becameActive() override;
  void frameTick() override;

 private:
  float random01();
  std::vector<Particle> particles_;
  std::uint32_t rng_ = 0;
};

}  // namespace tp
