/*
 * Plays a strip of frames by turning elapsed time into whole steps and moving the sprite's texture
 * rectangle for each. Texture coordinates follow from the frame number in SetFrame, so a new
 * texture, rectangle or frame count calls it again. nDelta is the present direction, which
 * ping-pong flips and SetMode sets back.
 */
#include "engine/hge_animation.h"

#include <cmath>

hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h) {
  orig_width = tex && hge ? hge->Texture_GetWidth(tex, true) : 1;
  bPlaying = false;
  fSpeed = 0.0f;
  SetSpeed(FPS);
  fSinceLastFrame = -1.0f;
  mode = HGEANIM_FWD | HGEANIM_LOOP;
  nDelta = 1;
  // At least 1, because SetFrame takes a remainder by this number.
  nFrames = nframes > 0 ? nframes : 1;
  nCurFrame = 0;
  SetFrame(0);
}

float hgeAnimation::origWidth() const { return orig_width > 0 ? static_cast<float>(orig_width) : tex_width; }

void hgeAnimation::SetSpeed(float FPS) { fSpeed = FPS > 0.0f && std::isfinite(FPS) ? 1.0f / FPS : 0.0f; }

void hgeAnimation::SetFrames(int n) {
  nFrames = n > 0 ? n : 1;
  SetFrame(nCurFrame);
}

void hgeAnimation::SetFrame(int n) {
  n %= nFrames;
  // The remainder keeps the sign of n: with 8 frames, -1 stays -1 and becomes 7 here.
  if (n < 0) n += nFrames;
  nCurFrame = n;

  // Frames that fit in the first row from x on, and frames in every later full row.
  const float texW = origWidth();
  // With a texture 256 wide, tx 64 and frames 64 wide, the first row holds 3 frames and later rows
  // 4. Frame 5 then has m = 2 and lies at x 128, one row down.
  int firstRow = width > 0.0f ? static_cast<int>((texW - tx) / width) : 1;
  int perRow = width > 0.0f ? static_cast<int>(texW / width) : 1;
  if (firstRow < 1) firstRow = 1;
  if (perRow < 1) perRow = 1;

  float fx, fy;
  if (n < firstRow) {
    fx = tx + static_cast<float>(n) * width;
    fy = ty;
  } else {
    const int m = n - firstRow;
    fx = static_cast<float>(m % perRow) * width;
    fy = ty + static_cast<float>(1 + m / perRow) * height;
  }
  SetQuadTexCoords(fx, fy);
}

void hgeAnimation::SetTexture(HTEXTURE tex) {
  hgeSprite::SetTexture(tex);
  orig_width = tex && hge ? hge->Texture_GetWidth(tex, true) : 1;
  SetFrame(nCurFrame);
}

void hgeAnimation::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
  hgeSprite::SetTextureRect(x, y, w, h, adjSize);
  SetFrame(nCurFrame);
}

void hgeAnimation::SetMode(int newMode) {
  mode = newMode;
  if (mode & HGEANIM_REV) {
    nDelta = -1;
    SetFrame(nFrames - 1);
  } else {
    nDelta = 1;
    SetFrame(0);
  }
}

void hgeAnimation::Play() {
  bPlaying = true;
  fSinceLastFrame = -1.0f;
  SetMode(mode);
}

void hgeAnimation::Update(float fDeltaTime) {
  if (!bPlaying || fSpeed <= 0.0f) return;
  // The -1 is the mark left by Play; this update's time is dropped, since part of it may have
  // passed before Play.
  if (fSinceLastFrame == -1.0f) {
    fSinceLastFrame = 0.0f;
    return;
  }
  // Written as a negation so that a NaN is turned away too.
  if (!(fDeltaTime > 0.0f) || !std::isfinite(fDeltaTime)) return;
  fSinceLastFrame += fDeltaTime;
  if (fSinceLastFrame < fSpeed) return;

  const bool pingpong = (mode & HGEANIM_PINGPONG) != 0;
  const bool loop = (mode & HGEANIM_LOOP) != 0;
  const bool reversed = (mode & HGEANIM_REV) != 0;

  // Whole frames due; whole cycles of a looping animation change nothing, and one that does not
  // loop ends within two passes.
  const double due = std::floor(static_cast<double>(fSinceLastFrame) / fSpeed);
  // The part of a frame left over is kept for the next update: 0.25 s at 0.1 s per frame gives 2
  // steps and leaves 0.05. Rounding can take it just below 0.
  fSinceLastFrame -= static_cast<float>(due * fSpeed);
  if (fSinceLastFrame < 0.0f) fSinceLastFrame = 0.0f;
  // Four frames in ping-pong run 0 1 2 3 2 1 and repeat after 6 steps. A single frame would give a
  // cycle of 0, for which fmod has no result, hence the 1.
  const double cycle = pingpong ? (nFrames > 1 ? 2.0 * (nFrames - 1) : 1.0) : nFrames;
  const double steps = loop ? std::fmod(due, cycle) : std::fmin(due, 2.0 * nFrames + 2);

  for (int i = 0; i < static_cast<int>(steps); ++i) {
    int next = nCurFrame + nDelta;
    if (next < 0 || next >= nFrames) {
      // The end the animation started from is the way out of a ping-pong that does not loop;
      // at the other end it turns.
      const bool backAtStart = reversed ? next >= nFrames : next < 0;
      // Forward over 3 frames without looping, a ping-pong shows 0 1 2 1 0 and then stops on frame
      // 0.
      if (pingpong && (loop || !backAtStart)) {
        nDelta = -nDelta;
        next = nCurFrame + nDelta;
        if (next < 0 || next >= nFrames) next = nCurFrame;  // a single frame
      } else if (!pingpong && loop) {
        next = reversed ? nFrames - 1 : 0;
      } else {
        bPlaying = false;
        return;
      }
    }
    SetFrame(next);
  }
}
