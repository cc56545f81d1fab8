#pragma once
// "trail.psi", the description of the link trail's particle emitter: the 136-byte little-endian
// record that the engine's particle system reads.

#include "resbuilder/resource_set.h"

namespace resbuilder {

struct ParticleDescription {
  int nEmission;
  float fLifetime;
  float fParticleLifeMin, fParticleLifeMax;
  float fDirection, fSpread;
  int bRelative;
  float fSpeedMin, fSpeedMax;
  float fGravityMin, fGravityMax;
  float fRadialAccelMin, fRadialAccelMax;
  float fTangentialAccelMin, fTangentialAccelMax;
  float fSizeStart, fSizeEnd, fSizeVar;
  float fSpinStart, fSpinEnd, fSpinVar;
  float colColorStart[4];  // r, g, b, a
  float colColorEnd[4];
  float fColorVar, fAlphaVar;
  int blend;  // a BLEND_* value for the sprite, -1 keeps the sprite's own
};

inline constexpr std::size_t kParticleFileSize = 136;

// The short-lived sparkle trail of a matched pair.
ParticleDescription TrailDescription();
Bytes EncodeParticleDescription(const ParticleDescription& d);

}  // namespace resbuilder
