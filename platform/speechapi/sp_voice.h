// The voice object: a queue of texts that a thread of its own speaks one after the other with
// espeak-ng, to the audio output through SDL2 (or, for tests, to the recording sink or a WAV
// file, see speechapi_testing.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "speechapi/speech_api.h"

namespace speechapi_detail {

class SpObjectToken;

class SpVoice final : public ISpVoice {
 public:
  // A new voice with one reference, or null with the reason in hr (REGDB_E_CLASSNOTREG when
  // espeak-ng cannot start).
  static SpVoice* Create(HRESULT& hr);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetVoice(ISpObjectToken* token) override;
  HRESULT Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) override;

  // Waits until everything queued has been spoken and played; false after the timeout.
  bool WaitUntilDone(unsigned milliseconds);

 private:
  struct Utterance {
    std::wstring text;
    std::string utf8;  // converted by the caller's thread, so that only it uses the code pages
    std::wstring token;
    std::string voice;
    ULONG stream = 0;
  };

  SpVoice() = default;
  ~SpVoice();
  void Run();
  void SpeakOne(const Utterance& utterance);
  void WriteWav() const;

  std::atomic<ULONG> m_refs{1};
  SpObjectToken* m_token = nullptr;  // the voice set last, with a reference; null: the default
  std::string m_defaultVoice;

  // What the speaking thread does with the texts, fixed when the voice is made.
  bool m_record = false;
  std::string m_wavPath;
  std::uint32_t m_device = 0;  // the SDL audio device, 0 when there is none
  bool m_sdlAudio = false;     // this voice holds a reference of SDL's audio subsystem
  std::vector<short> m_wavSamples;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Utterance> m_queue;
  bool m_busy = false;
  ULONG m_lastQueued = 0;
  ULONG m_lastDone = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace speechapi_detail
