// Sound effects and the channels that play them, on SDL_mixer. Without an audio device the mixer
// opens SDL's silent output, so effects still load and channels still play, stop and end in time.
// Short sounds are decoded once, at loading. Music (Ogg Vorbis of some seconds) keeps its encoded
// bytes and is decoded while it plays, through SDL_mixer's one music stream; a second channel of
// music at once, or music at another pan or speed, gets a decoding of its own while it plays.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SoundMixer {
 public:
  ~SoundMixer();
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // WAV or Ogg Vorbis bytes; 0 when they cannot be decoded.
  std::uint32_t Load(const std::uint8_t* bytes, size_t size);
  // False for 0, a handle never made or one already freed. Channels playing it stop.
  bool Free(std::uint32_t effect);
  bool IsEffect(std::uint32_t effect);

  // volume 0..100, pan -100 (left) .. 100 (right), pitch 1 for the recorded speed; 0 when the
  // effect is unknown or no channel is free.
  std::uint32_t Play(std::uint32_t effect, int volume, int pan, float pitch, bool loop);
  void Pause(std::uint32_t channel);
  void Resume(std::uint32_t channel);
  void Stop(std::uint32_t channel);
  // Playing and not paused.
  bool IsPlaying(std::uint32_t channel);

  int LiveEffects();
  std::vector<std::uint32_t> LiveEffectHandles();
  // Channels that play or are paused.
  int LiveChannels();

 private:
  struct Effect {
    Mix_Chunk* chunk = nullptr;         // the decoded samples of a short sound
    std::vector<std::uint8_t> encoded;  // the file of music, decoded while it plays
  };
  struct Slot {
    std::uint32_t channel = 0;
    std::uint32_t effect = 0;
    Mix_Chunk* chunk = nullptr;    // what the slot was last given to play
    Mix_Chunk* pitched = nullptr;  // a copy at another speed, owned by the slot
    Mix_Chunk* decoded = nullptr;  // a whole decoding of music, owned by the slot
  };
  struct Stream {
    std::uint32_t channel = 0;
    std::uint32_t effect = 0;
    Mix_Music* music = nullptr;
    bool paused = false;
  };
  int SlotOf(std::uint32_t channel);  // -1 when the channel has ended or is unknown
  void ReleaseOwned(Slot& slot);
  std::uint32_t PlayStream(std::uint32_t effect, const Effect& music, int volume, bool loop);
  bool StreamAlive();                      // the stream plays or is paused
  bool IsStream(std::uint32_t channel);    // the channel is the stream's and it is alive
  void EndStream();
  std::uint32_t NextChannel();

  std::mutex mutex_;
  bool open_ = false;
  bool audioInit_ = false;
  int frequency_ = 44100;
  int outChannels_ = 2;
  std::uint32_t nextEffect_ = 1;
  std::uint32_t nextChannel_ = 1;
  std::unordered_map<std::uint32_t, Effect> effects_;
  std::vector<Slot> slots_;
  Stream stream_;
};
