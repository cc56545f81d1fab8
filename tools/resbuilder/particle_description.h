#pragma once
// "trail.psi", the description of the link trail's particle emitter, in the engine's file form.

#include "engine/hge_particle_info.h"
#include "resbuilder/resource_set.h"

namespace resbuilder {

// The short-lived sparkle trail of a matched pair.
hgeParticleSystemInfo TrailDescription();
Bytes EncodeTrailDescription();

}  // namespace resbuilder
