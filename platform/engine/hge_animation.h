// A sprite that shows one frame of a strip of equally sized frames. Frame 0 is the rectangle
// at (x, y); the frames run left to right and go on at the left edge of the next row when the
// texture's right edge is reached.
#pragma once

#include "engine/hge_sprite.h"

// Play modes, combined with |.
constexpr int HGEANIM_FWD = 0;
constexpr int HGEANIM_REV = 1;
constexpr int HGEANIM_PINGPONG = 4;
constexpr int HGEANIM_NOPINGPONG = 0;
constexpr int HGEANIM_LOOP = 8;
constexpr int HGEANIM_NOLOOP = 0;

class hgeAnimation : public hgeSprite {
 public:
  hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h);
  hgeAnimation(const hgeAnimation& anim) = default;
  hgeAnimation& operator=(const hgeAnimation& anim) = default;

  // Starts from the first frame of the direction (the last one when reversed).
  void Play();
  void Stop() { bPlaying = false; }
  void Resume() { bPlaying = true; }
  // Advances by the frames that dt seconds hold. The first update after Play only starts the
  // clock.
  void Update(float fDeltaTime);
  bool IsPlaying() const { return bPlaying; }

  void SetTexture(HTEXTURE tex);
  void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
  // A new mode also goes back to the first frame of its direction.
  void SetMode(int mode);
  // Frames per second; 0 or less holds the current frame.
  void SetSpeed(float FPS);
  // Any n: counted round the number of frames.
  void SetFrame(int n);
  void SetFrames(int n);

  int GetMode() const { return mode; }
  float GetSpeed() const { return fSpeed > 0.0f ? 1.0f / fSpeed : 0.0f; }
  int GetFrame() const { return nCurFrame; }
  int GetFrames() const { return nFrames; }

 private:
  float origWidth() const;

  int orig_width;
  bool bPlaying;
  float fSpeed;  // seconds per frame; 0 holds the frame
  float fSinceLastFrame;
  int mode;
  int nDelta;
  int nFrames;
  int nCurFrame;
};
