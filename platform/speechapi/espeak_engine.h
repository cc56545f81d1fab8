// espeak-ng, shared by every voice of the process. The library keeps global state, so every
// call into it goes through here under one lock. It is started by the first user and then runs
// until the process ends.
#pragma once

#include <functional>
#include <string>

namespace speechapi_detail {

class EspeakEngine {
 public:
  // Starts the engine (with the data folder of the settings) for one more user; false when
  // espeak-ng cannot start, or runs already with other data, and then the caller is no user.
  static bool Acquire();
  static void Release();

  // The identifier of an installed voice ("sit/cmn") named by its file name ("cmn") or its
  // identifier, compared without regard to case; empty when there is none. Needs a user.
  static std::string FindVoice(const std::string& name);

  // Synthesises a UTF-8 text with a voice identifier, handing the 16-bit mono samples to the
  // sink as they come; the sink returns false to stop. False when the voice cannot be chosen
  // or the synthesis fails. Needs a user.
  using SampleSink = std::function<bool(const short* samples, int count)>;
  static bool Synthesize(const std::string& voice, const std::string& utf8, const SampleSink& sink);
  static int SampleRate();
};

}  // namespace speechapi_detail
