// CQy_Sound: the player of syllable recordings, on SDL2_mixer. Called on the user-interface
// thread; playing goes on in the mixer's own audio thread.
#pragma once

#include "win32/win_types.h"

struct Mix_Chunk;

class CQy_Sound {
 public:
  CQy_Sound();
  ~CQy_Sound();
  CQy_Sound(const CQy_Sound&) = delete;
  CQy_Sound& operator=(const CQy_Sound&) = delete;

  // Opens the audio output. The window is not needed; mode 1 plays on the default output
  // device, the only mode there is. 1 when the player is ready, 0 when the output cannot be
  // opened or the mode is unknown.
  int Initial(HWND window, int mode);
  // Starts playing a recording (a complete WAV or Ogg Vorbis file of length bytes; the name is
  // the recording's file name and is only informative) and returns at once; the buffer may be
  // given back as soon as the call returns. It plays on the mixer channel kept for this player
  // (the engine's effects never take it), so a recording of this player that is still playing
  // is stopped first. 1 when it plays, 0 when the player is not ready, the arguments are bad or
  // the data cannot be decoded.
  int PlayStream(unsigned char* buffer, char* name, int length);

 private:
  void StopCurrent();

  bool m_audioStarted = false;  // this player holds a reference of SDL's audio and of the mixer
  Mix_Chunk* m_pChunk = nullptr;
  int m_nChannel = -1;
};
