// How the helper classes (sprites, animations, the GUI and its controls, particle systems) take
// their engine reference: from hgeCreate, or from the engine a test has put in place
// (helper_testing.h). The reference goes back with HGE::Release as usual.
#pragma once

#include "engine/hge.h"

namespace engine_helpers {

HGE* TakeEngine();

}  // namespace engine_helpers
