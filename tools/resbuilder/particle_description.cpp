#include "resbuilder/particle_description.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace resbuilder {
namespace {

void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutInt(Bytes& out, int v) { PutU32(out, static_cast<std::uint32_t>(v)); }
void PutFloat(Bytes& out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

}  // namespace

ParticleDescription TrailDescription() {
  ParticleDescription d{};
  d.nEmission = 500;
  d.fLifetime = -1.0f;  // endless; the game moves, stops and fires it
  d.fParticleLifeMin = 0.25f;
  d.fParticleLifeMax = 0.6f;
  d.fDirection = 0.0f;
  d.fSpread = 6.2831855f;  // all round
  d.bRelative = 0;
  d.fSpeedMin = 10.0f;
  d.fSpeedMax = 60.0f;
  d.fGravityMin = -20.0f;
  d.fGravityMax = 40.0f;
  d.fRadialAccelMin = -10.0f;
  d.fRadialAccelMax = 10.0f;
  d.fTangentialAccelMin = -30.0f;
  d.fTangentialAccelMax = 30.0f;
  d.fSizeStart = 0.9f;
  d.fSizeEnd = 0.15f;
  d.fSizeVar = 0.3f;
  d.fSpinStart = 0.0f;
  d.fSpinEnd = 2.0f;
  d.fSpinVar = 0.5f;
  const float start[4] = {1.0f, 0.92f, 0.45f, 1.0f};  // warm gold
  const float end[4] = {1.0f, 0.45f, 0.75f, 0.0f};    // fading pink
  std::memcpy(d.colColorStart, start, sizeof start);
  std::memcpy(d.colColorEnd, end, sizeof end);
  d.fColorVar = 0.15f;
  d.fAlphaVar = 0.1f;
  d.blend = -1;  // the game gives the sprite its own additive blending
  return d;
}

Bytes EncodeParticleDescription(const ParticleDescription& d) {
  Bytes out{'Z', 'P', 'S', 'I'};
  PutU32(out, 1);
  PutInt(out, d.nEmission);
  for (float f : {d.fLifetime, d.fParticleLifeMin, d.fParticleLifeMax, d.fDirection, d.fSpread}) PutFloat(out, f);
  PutInt(out, d.bRelative);
  for (float f : {d.fSpeedMin, d.fSpeedMax, d.fGravityMin, d.fGravityMax, d.fRadialAccelMin, d.fRadialAccelMax,
                  d.fTangentialAccelMin, d.fTangentialAccelMax, d.fSizeStart, d.fSizeEnd, d.fSizeVar, d.fSpinStart,
                  d.fSpinEnd, d.fSpinVar}) {
    PutFloat(out, f);
  }
  for (float f : d.colColorStart) PutFloat(out, f);
  for (float f : d.colColorEnd) PutFloat(out, f);
  PutFloat(out, d.fColorVar);
  PutFloat(out, d.fAlphaVar);
  PutInt(out, d.blend);
  if (out.size() != kParticleFileSize) throw std::logic_error("particle description of the wrong size");
  return out;
}

}  // namespace resbuilder
