// What the engine shares with its test hooks: the stand-ins that tests set, the last finished
// frame, and the counts of live objects. Used inside the engine only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_testing.h"

namespace engine_hooks {

engine_testing::RandomSource* RandomSource();
// Negative while the real clock counts.
float FixedDelta();

void StoreFrame(const std::vector<std::uint32_t>& argb, int width, int height);
void ClearFrame();

// A new engine object starts the counts afresh.
void ResetLive();
void AddTextures(int delta);
void AddEffects(int delta);
// Asked by Live() for the channels that play now; null keeps the last count.
void SetChannelCounter(int (*counter)());
void SetChannels(int count);
void AddBadFree();

}  // namespace engine_hooks
