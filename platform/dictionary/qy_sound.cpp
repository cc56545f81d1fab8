#include "dictionary/qy_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "win32/audio_start.h"

CQy_Sound::CQy_Sound() = default;

CQy_Sound::~CQy_Sound() {
  StopCurrent();
  if (m_audioStarted) {
    Mix_CloseAudio();
    win32_internal::StopAudio();
  }
}

int CQy_Sound::Initial(HWND /*window*/, int mode) {
  if (mode != 1) return 0;
  if (m_audioStarted) return 1;
  if (!win32_internal::StartAudio()) return 0;
  // The mixer is shared with the engine's sound effects: when it is open already, this player
  // takes another reference with the same format so that neither closes it for the other.
  int frequency = MIX_DEFAULT_FREQUENCY;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channels = MIX_DEFAULT_CHANNELS;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (Mix_OpenAudio(frequency, format, channels, 1024) != 0) {
    win32_internal::StopAudio();
    return 0;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_AllocateChannels(-1) <= win32_internal::kRecordingChannel) {
    Mix_AllocateChannels(win32_internal::kRecordingChannel + 1);
  }
  // Kept out of the mixer's own choice of a free channel as well.
  Mix_ReserveChannels(win32_internal::kRecordingChannel + 1);
  m_audioStarted = true;
  return 1;
}

void CQy_Sound::StopCurrent() {
  if (!m_pChunk) return;
  if (m_nChannel >= 0 && Mix_GetChunk(m_nChannel) == m_pChunk) Mix_HaltChannel(m_nChannel);
  Mix_FreeChunk(m_pChunk);
  m_pChunk = nullptr;
  m_nChannel = -1;
}

int CQy_Sound::PlayStream(unsigned char* buffer, char* /*name*/, int length) {
  if (!m_audioStarted || !buffer || length <= 0) return 0;
  StopCurrent();
  SDL_RWops* rw = SDL_RWFromConstMem(buffer, length);
  if (!rw) return 0;
  // The chunk keeps decoded samples of its own, so the caller's buffer is free again.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return 0;
  // The channel kept for this player, at full volume and in the middle: the engine's sound
  // effects never play on it, so nothing else is cut and nothing cuts this recording.
  Mix_Volume(win32_internal::kRecordingChannel, MIX_MAX_VOLUME);
  Mix_SetPanning(win32_internal::kRecordingChannel, 255, 255);
  const int channel = Mix_PlayChannel(win32_internal::kRecordingChannel, chunk, 0);
  if (channel < 0) {
    Mix_FreeChunk(chunk);
    return 0;
  }
  m_pChunk = chunk;
  m_nChannel = channel;
  return 1;
}
