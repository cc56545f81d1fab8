// Test hook of the helper classes: while a factory is set they take their engine reference from
// it (called with HGE_VERSION) in place of hgeCreate. Null gives hgeCreate back. The game's code
// never includes this.
#pragma once

#include "engine/hge.h"

namespace engine_testing {

using EngineFactory = HGE* (*)(int ver);
void SetHelperEngineFactory(EngineFactory factory);

}  // namespace engine_testing
