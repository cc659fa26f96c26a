/*
 * Fills a list with short-lived particles in one go and moves them until they expire. play()
 * reseeds the generator and replaces whatever was still flying; frameTick() then feeds game time
 * to simulate(), which ages, moves and removes them.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

namespace tp {
namespace {
// Bursts draw from a generator of their own so that effects never shift the game's
// random sequence; a run still repeats, since the seeds follow the order of bursts.
std::uint32_t g_burstSeed = 0x9e3779b9u;
}  // namespace

// A xorshift step, which would stay at 0 forever from a state of 0; play() sets the lowest bit of
// the seed to prevent that. The upper 24 bits fit a float exactly, so the result is at least 0 and
// below 1.
float ParticleBurst::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::play() {
  g_burstSeed = g_burstSeed * 1664525u + 1013904223u;
  rng_ = g_burstSeed | 1u;
  particles_.clear();
  Vec3 origin = object().position();
  Vec3 scale = object().lossyScale();
  float sizeScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-3f});
  for (int i = 0; i < count; ++i) {
    float z = random01() * 2 - 1;
    float a = random01() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
    // With a bias of 0.6, straight down (-1) becomes -0.4 + 0.6 + 0.3 = 0.5.
    dir.y = dir.y * (1 - upwardBias) + std::fabs(dir.y) * upwardBias + upwardBias * 0.5f;
    dir = dir.normalized();
    Particle p;
    p.position = origin;
    p.velocity = dir * (speed * (1 - speedVariation * random01()));
    p.lifetime = lifetime * (0.7f + 0.3f * random01());
    p.size = size * sizeScale * (0.75f + 0.5f * random01());
    float shade = 1 + colorVariation * (random01() * 2 - 1);
    p.color = {std::clamp(startColor.r * shade, 0.0f, 1.0f), std::clamp(startColor.g * shade, 0.0f, 1.0f),
               std::clamp(startColor.b * shade, 0.0f, 1.0f), startColor.a};
    particles_.push_back(p);
  }
}

void ParticleBurst::simulate(float dt) {
  if (dt <= 0) return;
  // Dividing keeps the factor above 0 however long the step: drag 1.2 over 0.5 s gives 0.625.
  float slow = 1.0f / (1.0f + drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= slow;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::becameActive() {
  if (playOnActive) play();
}

void ParticleBurst::frameTick() { simulate(world().deltaTime()); }

}  // namespace tp
