#include "engine/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "win32/audio_start.h"

namespace {
constexpr int kMinChannels = 32;

bool OpenDevice() {
  if (!win32_internal::StartAudio()) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    win32_internal::StopAudio();
    return false;
  }
  return true;
}
}  // namespace

SoundMixer::~SoundMixer() { Close(); }

bool SoundMixer::Open() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) return true;
  // Without a usable device the audio part runs on SDL's silent output, which keeps time like
  // a real one.
  if (!OpenDevice()) return false;
  audioInit_ = true;
  Mix_Init(MIX_INIT_OGG);
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outChannels_);
  if (Mix_AllocateChannels(-1) < kMinChannels) Mix_AllocateChannels(kMinChannels);
  slots_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), Slot{});
  open_ = true;
  return true;
}

void SoundMixer::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].channel) Mix_HaltChannel(static_cast<int>(i));
    ReleasePitched(slots_[i]);
  }
  slots_.clear();
  for (auto& [handle, chunk] : effects_) Mix_FreeChunk(chunk);
  effects_.clear();
  Mix_CloseAudio();
  if (audioInit_) win32_internal::StopAudio();
  audioInit_ = false;
  open_ = false;
}

std::uint32_t SoundMixer::Load(const std::uint8_t* bytes, size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_ || !bytes || size == 0 || size > 0x7FFFFFFF) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return 0;
  if (nextEffect_ == 0) {
    Mix_FreeChunk(chunk);
    return 0;
  }
  std::uint32_t handle = nextEffect_++;
  effects_.emplace(handle, chunk);
  return handle;
}

bool SoundMixer::Free(std::uint32_t effect) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = effects_.find(effect);
  if (it == effects_.end()) return false;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.effect != effect) continue;
    if (slot.channel && Mix_GetChunk(static_cast<int>(i)) == slot.chunk) Mix_HaltChannel(static_cast<int>(i));
    ReleasePitched(slot);
    slot = Slot{};
  }
  Mix_FreeChunk(it->second);
  effects_.erase(it);
  return true;
}

bool SoundMixer::IsEffect(std::uint32_t effect) {
  std::lock_guard<std::mutex> lock(mutex_);
  return effects_.count(effect) == 1;
}

void SoundMixer::ReleasePitched(Slot& slot) {
  if (!slot.pitched) return;
  std::free(slot.pitched->abuf);
  delete slot.pitched;
  slot.pitched = nullptr;
}

std::uint32_t SoundMixer::Play(std::uint32_t effect, int volume, int pan, float pitch, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = effects_.find(effect);
  if (!open_ || it == effects_.end()) return 0;
  Mix_Chunk* source = it->second;
  if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
  pitch = std::clamp(pitch, 0.05f, 20.0f);

  // A free slot: one that plays nothing now.
  int index = -1;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!Mix_Playing(static_cast<int>(i))) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) return 0;
  Slot& slot = slots_[static_cast<size_t>(index)];
  ReleasePitched(slot);
  Mix_Chunk* chunk = source;
  if (std::fabs(pitch - 1.0f) > 1e-4f) {
    // Another speed: the samples resampled into a copy that the slot keeps while it plays.
    // Only whole frames of the source are read; a sound without one has nothing to play.
    const size_t frameBytes = 2 * static_cast<size_t>(outChannels_);
    const size_t inFrames = source->abuf ? source->alen / frameBytes : 0;
    if (inFrames == 0) {
      slot = Slot{};
      return 0;
    }
    size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    if (outFrames == 0) outFrames = 1;
    if (outFrames > 0xFFFFFFFFu / frameBytes) {  // the copy's length would not fit a chunk
      slot = Slot{};
      return 0;
    }
    auto* copy = new Mix_Chunk{};
    copy->allocated = 0;
    copy->alen = static_cast<Uint32>(outFrames * frameBytes);
    copy->abuf = static_cast<Uint8*>(std::malloc(copy->alen));
    copy->volume = MIX_MAX_VOLUME;
    if (!copy->abuf) {
      delete copy;
      return 0;
    }
    for (size_t f = 0; f < outFrames; ++f) {
      size_t from = std::min(inFrames - 1, static_cast<size_t>(static_cast<double>(f) * pitch));
      std::memcpy(copy->abuf + f * frameBytes, source->abuf + from * frameBytes, frameBytes);
    }
    slot.pitched = copy;
    chunk = copy;
  }
  volume = std::clamp(volume, 0, 100);
  pan = std::clamp(pan, -100, 100);
  Mix_Volume(index, volume * MIX_MAX_VOLUME / 100);
  Uint8 left = static_cast<Uint8>(pan <= 0 ? 255 : 255 * (100 - pan) / 100);
  Uint8 right = static_cast<Uint8>(pan >= 0 ? 255 : 255 * (100 + pan) / 100);
  Mix_SetPanning(index, left, right);
  if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) != index) {
    ReleasePitched(slot);
    slot = Slot{};
    return 0;
  }
  if (nextChannel_ == 0) nextChannel_ = 1;
  slot.channel = nextChannel_++;
  slot.effect = effect;
  slot.chunk = chunk;
  return slot.channel;
}

int SoundMixer::SlotOf(std::uint32_t channel) {
  if (!open_ || channel == 0) return -1;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    int index = static_cast<int>(i);
    // The slot may have ended, or another player of this process may have taken it since.
    if (slot.channel == channel && Mix_Playing(index) && Mix_GetChunk(index) == slot.chunk) return index;
  }
  return -1;
}

void SoundMixer::Pause(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  int index = SlotOf(channel);
  if (index >= 0) Mix_Pause(index);
}

void SoundMixer::Resume(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  int index = SlotOf(channel);
  if (index >= 0) Mix_Resume(index);
}

void SoundMixer::Stop(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  int index = SlotOf(channel);
  if (index >= 0) Mix_HaltChannel(index);
}

bool SoundMixer::IsPlaying(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  int index = SlotOf(channel);
  return index >= 0 && !Mix_Paused(index);
}

int SoundMixer::LiveEffects() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(effects_.size());
}

std::vector<std::uint32_t> SoundMixer::LiveEffectHandles() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::uint32_t> handles;
  for (const auto& [handle, chunk] : effects_) handles.push_back(handle);
  std::sort(handles.begin(), handles.end());
  return handles;
}

int SoundMixer::LiveChannels() {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (SlotOf(slots_[i].channel) == static_cast<int>(i)) ++count;
  }
  return count;
}
