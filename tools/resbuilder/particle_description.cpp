#include "resbuilder/particle_description.h"

#include <stdexcept>

namespace resbuilder {

hgeParticleSystemInfo TrailDescription() {
  hgeParticleSystemInfo d;
  d.nEmission = 500;
  d.fLifetime = -1.0f;  // endless; the game moves, stops and fires it
  d.fParticleLifeMin = 0.25f;
  d.fParticleLifeMax = 0.6f;
  d.fDirection = 0.0f;
  d.fSpread = 6.2831855f;  // all round
  d.bRelative = false;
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
  d.colColorStart = hgeColorRGB(1.0f, 0.92f, 0.45f, 1.0f);  // warm gold
  d.colColorEnd = hgeColorRGB(1.0f, 0.45f, 0.75f, 0.0f);    // fading pink
  d.fColorVar = 0.15f;
  d.fAlphaVar = 0.1f;
  d.blend = -1;  // the game gives the sprite its own additive blending
  return d;
}

Bytes EncodeTrailDescription() {
  std::vector<std::uint8_t> bytes = hgeParticleInfoWrite(TrailDescription());
  if (bytes.size() != kParticleInfoFileSize) throw std::logic_error("particle description of the wrong size");
  return bytes;
}

}  // namespace resbuilder
