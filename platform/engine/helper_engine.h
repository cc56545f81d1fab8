// How the helper classes (sprites, animations, the GUI and its controls, particle systems) take
// their engine reference: from hgeCreate, or from the engine a test has put in place
// (helper_testing.h). The reference goes back with HGE::Release as usual.
#pragma once

#include "engine/hge.h"

namespace engine_helpers {

HGE* TakeEngine();

// Takes a reference into a class's shared engine pointer. The pointer is written only when it
// changes, so objects made on one thread do not disturb readers on another.
inline void TakeEngineInto(HGE*& shared) {
  HGE* const engine = TakeEngine();
  if (shared != engine) shared = engine;
}

}  // namespace engine_helpers
