/*
 * Queues texts in Speak and speaks them on one thread per voice. Speak copies the current token's
 * id and voice into an Utterance; Run pops it, and SpeakOne records it, synthesises it into the
 * WAV samples or hands it to SDL. m_mutex guards the queue, the token and the progress counters,
 * and m_changed signals both new and finished work. Create must take an engine user before
 * anything else, and the destructor gives it back last.
 */
#include "speechapi/sp_voice.h"

#include <SDL.h>

#include <chrono>
#include <fstream>

#include "speechapi/espeak_engine.h"
#include "speechapi/speech_settings.h"
#include "speechapi/voice_token.h"
#include "win32/audio_start.h"
#include "win32/windows.h"

namespace speechapi_detail {

namespace {

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

SpVoice* SpVoice::Create(HRESULT& hr) {
  if (!EspeakEngine::Acquire()) {
    hr = REGDB_E_CLASSNOTREG;
    return nullptr;
  }
  auto* voice = new SpVoice();
  // FindVoice needs the user acquired above. If it finds nothing, the id stays empty and SpeakOne
  // skips synthesis for texts without a token.
  voice->m_defaultVoice = EspeakEngine::FindVoice("en");
  SpeechSettings settings = CurrentSettings();
  voice->m_record = settings.record;
  voice->m_wavPath = settings.wavPath;
  if (!voice->m_record && voice->m_wavPath.empty() && win32_internal::StartAudio()) {
    voice->m_sdlAudio = true;
    SDL_AudioSpec want{};
    want.freq = EspeakEngine::SampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Without an audio output the voice still takes texts; they are then not heard.
    voice->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // SDL opens a device paused; left so, its queue would not drain and WaitUntilDone would time
    // out.
    if (voice->m_device != 0) SDL_PauseAudioDevice(voice->m_device, 0);
  }
  // Started last, because the thread reads the fields set above without the lock.
  voice->m_thread = std::thread(&SpVoice::Run, voice);
  hr = S_OK;
  return voice;
}

SpVoice::~SpVoice() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_queue.clear();
  }
  m_changed.notify_all();
  // The thread may be inside a sink that uses m_device, with the engine at work, so it must end
  // before either is given up.
  if (m_thread.joinable()) m_thread.join();
  if (m_device != 0) {
    SDL_ClearQueuedAudio(m_device);
    SDL_CloseAudioDevice(m_device);
  }
  if (m_sdlAudio) win32_internal::StopAudio();
  if (m_token) m_token->Release();
  EspeakEngine::Release();
}

HRESULT SpVoice::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown) && !(iid == IID_ISpVoice)) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<ISpVoice*>(this);
  return S_OK;
}

ULONG SpVoice::AddRef() { return ++m_refs; }

ULONG SpVoice::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT SpVoice::SetVoice(ISpObjectToken* token) {
  SpObjectToken* ours = nullptr;
  if (token) {
    ours = dynamic_cast<SpObjectToken*>(token);
    if (!ours) return E_INVALIDARG;
    ours->AddRef();
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // The new token got its reference first, so setting the same token again cannot drop its count
  // to zero here.
  if (m_token) m_token->Release();
  m_token = ours;
  return S_OK;
}

HRESULT SpVoice::Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) {
  if (!text) return E_POINTER;
  if ((flags & ~(SPF_ASYNC | SPF_IS_NOT_XML)) != 0) return E_INVALIDARG;
  Utterance utterance;
  utterance.text = text;
  utterance.utf8 = ToUtf8(utterance.text);
  ULONG stream = 0;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_token) {
      utterance.token = m_token->Id();
      utterance.voice = m_token->Voice();
    } else {
      utterance.voice = m_defaultVoice;
    }
    utterance.stream = stream = ++m_lastQueued;
    m_queue.push_back(std::move(utterance));
  }
  // Run and waiting callers share m_changed; notify_one could wake a caller instead of Run.
  m_changed.notify_all();
  if (streamNumber) *streamNumber = stream;
  if ((flags & SPF_ASYNC) == 0) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Texts finish in queue order, so >= is enough: the call that got number 3 returns once
    // m_lastDone reaches 3 or has gone past it.
    m_changed.wait(lock, [&] { return m_lastDone >= stream || m_stop; });
  }
  return S_OK;
}

bool SpVoice::WaitUntilDone(unsigned milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_until(lock, deadline, [&] { return m_queue.empty() && !m_busy; })) return false;
  }
  // An idle queue only means that the samples reached SDL, so the device's own backlog is polled
  // too, against the same deadline.
  while (m_device != 0 && SDL_GetQueuedAudioSize(m_device) > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void SpVoice::Run() {
  for (;;) {
    Utterance utterance;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_changed.wait(lock, [&] { return m_stop || !m_queue.empty(); });
      if (m_stop) return;
      utterance = std::move(m_queue.front());
      m_queue.pop_front();
      // Set under the same lock that pops the text; otherwise WaitUntilDone could see an empty
      // queue and no work while the text is still to be spoken.
      m_busy = true;
    }
    SpeakOne(utterance);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_busy = false;
      m_lastDone = utterance.stream;
    }
    m_changed.notify_all();
  }
}

void SpVoice::SpeakOne(const Utterance& utterance) {
  // Recorded before the checks below, so a text that yields no sound is still listed.
  if (m_record) AppendSpoken({utterance.token, utterance.voice, utterance.text});
  const std::string& utf8 = utterance.utf8;
  if (utf8.empty() || utterance.voice.empty()) return;
  if (!m_wavPath.empty()) {
    EspeakEngine::Synthesize(utterance.voice, utf8, [&](const short* samples, int count) {
      m_wavSamples.insert(m_wavSamples.end(), samples, samples + count);
      return !m_stop;
    });
    WriteWav();
  } else if (m_device != 0) {
    EspeakEngine::Synthesize(utterance.voice, utf8, [&](const short* samples, int count) {
      SDL_QueueAudio(m_device, samples, static_cast<Uint32>(count) * sizeof(short));
      return !m_stop;
    });
  }
}

// Rewrites the whole file with all samples so far after each text, as the sizes in the header
// grow. Only the speaking thread touches m_wavSamples, so no lock is needed.
void SpVoice::WriteWav() const {
  std::ofstream out(m_wavPath, std::ios::binary | std::ios::trunc);
  std::uint32_t rate = static_cast<std::uint32_t>(EspeakEngine::SampleRate());
  std::uint32_t bytes = static_cast<std::uint32_t>(m_wavSamples.size() * sizeof(short));
  out.write("RIFF", 4);
  // The RIFF size leaves out the file's first 8 bytes: 44100 sample bytes give 44136 in a file of
  // 44144 bytes.
  PutLe(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, bytes, 4);
  for (short s : m_wavSamples) PutLe(out, static_cast<std::uint16_t>(s), 2);
}

}  // namespace speechapi_detail

namespace speechapi_testing {

bool WaitUntilDone(ISpVoice* voice, unsigned milliseconds) {
  auto* ours = dynamic_cast<speechapi_detail::SpVoice*>(voice);
  return ours && ours->WaitUntilDone(milliseconds);
}

}  // namespace speechapi_testing
