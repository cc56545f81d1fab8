#pragma once
// Synthesised sound effects and background music: additive tones with envelopes.

#include <string>
#include <vector>

namespace resbuilder {

struct Sound {
  std::string name;  // "sel.ogg", "menu.wav", ...
  std::vector<float> samples;  // mono, kSampleRate, -1..1
};

// The short effects: "menu.wav", "start.ogg", "sel.ogg", "link.ogg", "gameover.ogg",
// "timenotify.ogg", "hint.ogg", "resort.ogg".
std::vector<Sound> SynthesiseEffects();

// Background piece n (1 to 3): a gentle loop of 45 to 57 seconds, quieter than the effects,
// whose end runs seamlessly into its start.
Sound SynthesiseMusic(int n);

}  // namespace resbuilder
