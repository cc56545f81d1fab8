/*
 * Loads sounds under effect handles and plays them through SDL_mixer under channel numbers of its
 * own. Short sounds are kept decoded and play in slots, one for each mixer channel, while long Ogg
 * Vorbis stays encoded and plays through the single music player when that is free and the sound
 * needs no pan or pitch change. Open must succeed before Load or Play can work, and 0 is their
 * failure result. The public calls take mutex_; helpers such as SlotOf and EndStream take no lock
 * and rely on the caller holding it.
 */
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
// Ogg Vorbis of this length or longer is decoded while it plays.
constexpr double kStreamedSeconds = 4.0;

bool OpenDevice() {
  if (!win32_internal::StartAudio()) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Undoes StartAudio, so a failed open leaves no started audio behind.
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
  // The device may run with other values than those asked for; Play needs the real channel count
  // for its frame size.
  Mix_QuerySpec(&frequency_, &format, &outChannels_);
  // An argument of -1 only asks for the count. Channels are added when there are too few but never
  // taken away here, and slots_ then gets one slot for each.
  if (Mix_AllocateChannels(-1) < kMinChannels) Mix_AllocateChannels(kMinChannels);
  slots_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), Slot{});
  open_ = true;
  return true;
}

void SoundMixer::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) return;
  // Playback stops before its memory goes: the stream reads the encoded bytes of an effect, and a
  // channel reads the samples its slot owns. The effects are freed after both.
  EndStream();
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].channel) Mix_HaltChannel(static_cast<int>(i));
    ReleaseOwned(slots_[i]);
  }
  slots_.clear();
  for (auto& [handle, effect] : effects_) {
    if (effect.chunk) Mix_FreeChunk(effect.chunk);
  }
  effects_.clear();
  Mix_CloseAudio();
  if (audioInit_) win32_internal::StopAudio();
  audioInit_ = false;
  open_ = false;
}

std::uint32_t SoundMixer::Load(const std::uint8_t* bytes, size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The upper limit keeps the size within the int that the SDL calls below take.
  if (!open_ || !bytes || size == 0 || size > 0x7FFFFFFF) return 0;
  if (nextEffect_ == 0) return 0;
  Effect effect;
  // Ogg Vorbis that lasts some seconds is music: its decoded samples would take ten times its
  // bytes, so it is decoded while it plays. Opening it reads its headers, which tells a file
  // that cannot be played.
  if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) {
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
    if (music) {
      const bool streamed = Mix_MusicDuration(music) >= kStreamedSeconds;
      Mix_FreeMusic(music);
      // The bytes are copied because SDL_RWFromConstMem only refers to its memory, and each later
      // playing reads them again. A 5 second file is kept this way; one of 2 seconds is decoded
      // below.
      if (streamed) effect.encoded.assign(bytes, bytes + size);
    }
  }
  if (effect.encoded.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    effect.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!effect.chunk) return 0;
  }
  std::uint32_t handle = nextEffect_++;
  effects_.emplace(handle, std::move(effect));
  return handle;
}

bool SoundMixer::Free(std::uint32_t effect) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = effects_.find(effect);
  if (it == effects_.end()) return false;
  // The stream reads from the bytes of this effect, so it has to end before the effect is erased.
  if (stream_.music && stream_.effect == effect) EndStream();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.effect != effect) continue;
    // Slots of sounds that have ended still name their effect and may own samples. The channel is
    // halted only if it still holds this slot's chunk, so a sound that another player put there
    // goes on.
    if (slot.channel && Mix_GetChunk(static_cast<int>(i)) == slot.chunk) Mix_HaltChannel(static_cast<int>(i));
    ReleaseOwned(slot);
    slot = Slot{};
  }
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  effects_.erase(it);
  return true;
}

bool SoundMixer::IsEffect(std::uint32_t effect) {
  std::lock_guard<std::mutex> lock(mutex_);
  return effects_.count(effect) == 1;
}

// Frees what Play made for this slot alone, each part the way it was allocated; the effect's
// shared chunk is left. The channel must no longer be playing these samples.
void SoundMixer::ReleaseOwned(Slot& slot) {
  if (slot.pitched) {
    std::free(slot.pitched->abuf);
    delete slot.pitched;
    slot.pitched = nullptr;
  }
  if (slot.decoded) {
    Mix_FreeChunk(slot.decoded);
    slot.decoded = nullptr;
  }
}

std::uint32_t SoundMixer::NextChannel() {
  // 0 means no channel, so the counter skips it when it wraps around.
  if (nextChannel_ == 0) nextChannel_ = 1;
  return nextChannel_++;
}

// A paused stream counts as alive, so Play does not replace it with another one.
bool SoundMixer::StreamAlive() { return stream_.music && (stream_.paused || Mix_PlayingMusic()); }

bool SoundMixer::IsStream(std::uint32_t channel) {
  return open_ && channel != 0 && stream_.channel == channel && StreamAlive();
}

void SoundMixer::EndStream() {
  if (!stream_.music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(stream_.music);
  stream_ = Stream{};
}

// Play calls this only when no stream is alive, so nothing audible is cut off. The volume is
// scaled from 0..100 to the mixer's 0..128: 50 gives 64.
std::uint32_t SoundMixer::PlayStream(std::uint32_t effect, const Effect& music, int volume, bool loop) {
  EndStream();  // one that has ended by itself
  Mix_Music* stream =
      Mix_LoadMUS_RW(SDL_RWFromConstMem(music.encoded.data(), static_cast<int>(music.encoded.size())), 1);
  if (!stream) return 0;
  Mix_VolumeMusic(std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
  // For music a count of 1 plays once, while Mix_PlayChannel in Play takes 0 for that; -1 repeats
  // without end in both.
  if (Mix_PlayMusic(stream, loop ? -1 : 1) != 0) {
    Mix_FreeMusic(stream);
    return 0;
  }
  stream_ = Stream{NextChannel(), effect, stream, false};
  return stream_.channel;
}

// Starts the effect as the stream or in the first idle slot and returns its channel number. With
// all slots busy it returns 0 and leaves the playing sounds alone.
std::uint32_t SoundMixer::Play(std::uint32_t effect, int volume, int pan, float pitch, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = effects_.find(effect);
  if (!open_ || it == effects_.end()) return 0;
  // A pitch that is no usable number plays at normal speed; the others are limited to 0.05..20,
  // which also bounds the size of the resampled copy.
  if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
  pitch = std::clamp(pitch, 0.05f, 20.0f);
  const bool samePitch = std::fabs(pitch - 1.0f) <= 1e-4f;
  const Effect& sound = it->second;
  if (!sound.chunk && pan == 0 && samePitch && !StreamAlive()) return PlayStream(effect, sound, volume, loop);

  // A free slot: one that plays nothing now, above the channel kept for the recordings.
  int index = -1;
  for (size_t i = win32_internal::kRecordingChannel + 1; i < slots_.size(); ++i) {
    if (!Mix_Playing(static_cast<int>(i))) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) return 0;
  Slot& slot = slots_[static_cast<size_t>(index)];
  // Nothing frees the samples of a sound when it ends by itself, so they are released here, as the
  // slot is used again.
  ReleaseOwned(slot);
  Mix_Chunk* source = sound.chunk;
  // A long sound that cannot use the stream is decoded in full for this one playing, and the slot
  // owns the result.
  if (!source) {
    SDL_RWops* rw = SDL_RWFromConstMem(sound.encoded.data(), static_cast<int>(sound.encoded.size()));
    slot.decoded = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!slot.decoded) return 0;
    source = slot.decoded;
  }
  Mix_Chunk* chunk = source;
  if (!samePitch) {
    // Another speed: the samples resampled into a copy that the slot keeps while it plays.
    // Only whole frames of the source are read; a sound without one has nothing to play.
    const size_t frameBytes = 2 * static_cast<size_t>(outChannels_);
    const size_t inFrames = source->abuf ? source->alen / frameBytes : 0;
    if (inFrames == 0) {
      ReleaseOwned(slot);
      slot = Slot{};
      return 0;
    }
    // Pitch 2 turns 1000 frames into 500, and pitch 0.5 turns them into 2000.
    size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
    if (outFrames == 0) outFrames = 1;
    if (outFrames > 0xFFFFFFFFu / frameBytes) {  // the copy's length would not fit a chunk
      ReleaseOwned(slot);
      slot = Slot{};
      return 0;
    }
    auto* copy = new Mix_Chunk{};
    // Marks the samples as not owned by SDL_mixer; ReleaseOwned frees them itself.
    copy->allocated = 0;
    copy->alen = static_cast<Uint32>(outFrames * frameBytes);
    copy->abuf = static_cast<Uint8*>(std::malloc(copy->alen));
    copy->volume = MIX_MAX_VOLUME;
    if (!copy->abuf) {
      delete copy;
      ReleaseOwned(slot);
      return 0;
    }
    for (size_t f = 0; f < outFrames; ++f) {
      // Takes the source frame at or just before the wanted position, without blending: at pitch 2
      // frame 3 comes from frame 6, at 0.5 frames 0 and 1 both come from frame 0. The limit keeps
      // the last read inside the source.
      size_t from = std::min(inFrames - 1, static_cast<size_t>(static_cast<double>(f) * pitch));
      std::memcpy(copy->abuf + f * frameBytes, source->abuf + from * frameBytes, frameBytes);
    }
    slot.pitched = copy;
    chunk = copy;
  }
  volume = std::clamp(volume, 0, 100);
  pan = std::clamp(pan, -100, 100);
  Mix_Volume(index, volume * MIX_MAX_VOLUME / 100);
  // Panning only lowers the far side: pan 50 gives left 127 and right 255, and pan -100 gives left
  // 255 and right 0.
  Uint8 left = static_cast<Uint8>(pan <= 0 ? 255 : 255 * (100 - pan) / 100);
  Uint8 right = static_cast<Uint8>(pan >= 0 ? 255 : 255 * (100 + pan) / 100);
  Mix_SetPanning(index, left, right);
  if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) != index) {
    ReleaseOwned(slot);
    slot = Slot{};
    return 0;
  }
  // The slot is filled in only once the sound has started. The chunk pointer is what SlotOf later
  // compares to tell whether the channel still plays this sound.
  slot.channel = NextChannel();
  slot.effect = effect;
  slot.chunk = chunk;
  return slot.channel;
}

// Leads from a channel number to its mixer channel, or to -1 when that sound is over. Paused
// sounds are still found, as Mix_Playing counts them as playing, and Resume depends on that.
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
  if (IsStream(channel)) {
    if (!stream_.paused) Mix_PauseMusic();
    // The flag is what StreamAlive and IsPlaying go by, so it must change together with the
    // player.
    stream_.paused = true;
    return;
  }
  int index = SlotOf(channel);
  if (index >= 0) Mix_Pause(index);
}

void SoundMixer::Resume(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (IsStream(channel)) {
    if (stream_.paused) Mix_ResumeMusic();
    stream_.paused = false;
    return;
  }
  int index = SlotOf(channel);
  if (index >= 0) Mix_Resume(index);
}

void SoundMixer::Stop(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (IsStream(channel)) {
    EndStream();
    return;
  }
  int index = SlotOf(channel);
  // Samples owned by the slot stay until the slot is used again, its effect is freed or the mixer
  // closes.
  if (index >= 0) Mix_HaltChannel(index);
}

bool SoundMixer::IsPlaying(std::uint32_t channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (IsStream(channel)) return !stream_.paused;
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
  for (const auto& [handle, effect] : effects_) handles.push_back(handle);
  // Gives ascending handles, whatever order effects_ is walked in.
  std::sort(handles.begin(), handles.end());
  return handles;
}

int SoundMixer::LiveChannels() {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A slot counts only if its number leads back to itself, which leaves out unused and ended
    // ones. Paused sounds are included, as is a paused stream.
    if (SlotOf(slots_[i].channel) == static_cast<int>(i)) ++count;
  }
  return count + (StreamAlive() ? 1 : 0);
}
