/*
 * Drives hgeAnimation with a fake engine that keeps the quads it is given, so frames are judged by
 * texture coordinates and not by pixels. FrameOrigin turns the first corner of a rendered quad
 * back into texels, and the layout, switch and copy tests compare that with the cell they expect.
 * The timing tests read GetFrame after steps of Update instead. Time counts from the first Update
 * after Play, so the mode test makes one call with zero seconds before it starts to count.
 */
#include "engine/hge_animation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "helper_fake_engine.h"

namespace {

// Texel position of the top-left corner of the frame that the animation shows now.
std::pair<float, float> FrameOrigin(HelperFakeEngine& engine, hgeAnimation& anim, float texW, float texH) {
  // Quads pile up in the fake engine; without clearing, at(0) would be the quad of an earlier
  // Render.
  engine.quads.clear();
  anim.Render(0, 0);
  const hgeVertex& v = engine.quads.at(0).v[0];
  return {v.tx * texW, v.ty * texH};
}

TEST(AnimationTest, FramesRunLeftToRightAndGoOnInTheNextRow) {
  HelperFakeEngine engine;
  const HTEXTURE tex = engine.AddTexture(100, 96);
  // Cells of 32 in a width of 100 give three whole columns, at 0, 32 and 64; the last 4 texels
  // hold no frame.
  hgeAnimation anim(tex, 6, 10.0f, 32, 0, 32, 32);
  // Two frames fit from x 32 to the right edge; later rows start at the left edge.
  const std::vector<std::pair<float, float>> want = {{32, 0}, {64, 0}, {0, 32}, {32, 32}, {64, 32}, {0, 64}};
  for (int n = 0; n < 6; ++n) {
    anim.SetFrame(n);
    EXPECT_EQ(anim.GetFrame(), n);
    EXPECT_EQ(FrameOrigin(engine, anim, 100, 96), want[n]) << "frame " << n;
  }
  anim.SetFrame(7);  // counted round the frames
  // Six frames: 7 wraps to 1, and -1 wraps backwards to the last frame, 5.
  EXPECT_EQ(anim.GetFrame(), 1);
  anim.SetFrame(-1);
  EXPECT_EQ(anim.GetFrame(), 5);
  EXPECT_EQ(FrameOrigin(engine, anim, 100, 96), want[5]);
}

TEST(AnimationTest, TwoFrameSwitchShowsTheCellToTheRight) {
  HelperFakeEngine engine;
  const HTEXTURE tex = engine.AddTexture(64, 32);
  hgeAnimation anim(tex, 2, 1.0f, 0, 0, 32, 32);
  anim.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP | HGEANIM_NOPINGPONG);
  EXPECT_EQ(FrameOrigin(engine, anim, 64, 32), std::make_pair(0.0f, 0.0f));
  anim.SetFrame(1);
  EXPECT_EQ(FrameOrigin(engine, anim, 64, 32), std::make_pair(32.0f, 0.0f));
  anim.SetColor(0xFFFF9900);
  engine.quads.clear();
  anim.Render(5, 6);
  EXPECT_EQ(engine.quads.at(0).v[2].col, 0xFFFF9900u);
  EXPECT_FLOAT_EQ(engine.quads.at(0).v[0].x, 5.0f);
}

struct ModeCase {
  const char* name;
  int mode;
  std::vector<int> frames;  // the frame after Play, then after each update of one frame's time
  bool playingAtEnd;
};

TEST(AnimationTest, PlayModes) {
  const ModeCase cases[] = {
      {"forward once", HGEANIM_FWD | HGEANIM_NOLOOP, {0, 1, 2, 2, 2}, false},
      {"forward looped", HGEANIM_FWD | HGEANIM_LOOP, {0, 1, 2, 0, 1}, true},
      {"reverse once", HGEANIM_REV | HGEANIM_NOLOOP, {2, 1, 0, 0, 0}, false},
      {"reverse looped", HGEANIM_REV | HGEANIM_LOOP, {2, 1, 0, 2, 1}, true},
      {"ping-pong once", HGEANIM_FWD | HGEANIM_PINGPONG, {0, 1, 2, 1, 0, 0}, false},
      {"ping-pong looped", HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP, {0, 1, 2, 1, 0, 1, 2}, true},
      {"reverse ping-pong once", HGEANIM_REV | HGEANIM_PINGPONG, {2, 1, 0, 1, 2, 2}, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    HelperFakeEngine engine;
    // At 4 frames per second a frame lasts 0.25 s, which a float holds exactly, so the repeated
    // steps add up without rounding.
    hgeAnimation anim(engine.AddTexture(96, 32), 3, 4.0f, 0, 0, 32, 32);
    anim.SetMode(c.mode);
    anim.Play();
    anim.Update(0.0f);  // starts the clock
    std::vector<int> seen = {anim.GetFrame()};
    // Starts at 1 because the frame right after Play is already in the list.
    for (size_t i = 1; i < c.frames.size(); ++i) {
      anim.Update(0.25f);
      seen.push_back(anim.GetFrame());
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(anim.IsPlaying(), c.playingAtEnd);
  }
}

TEST(AnimationTest, UpdateCountsFramesByTime) {
  HelperFakeEngine engine;
  hgeAnimation anim(engine.AddTexture(320, 32), 10, 10.0f, 0, 0, 32, 32);
  anim.SetMode(HGEANIM_FWD | HGEANIM_LOOP);
  anim.Update(1.0f);  // not playing: nothing moves
  EXPECT_EQ(anim.GetFrame(), 0);
  anim.Play();
  anim.Update(0.05f);
  anim.Update(0.05f);
  EXPECT_EQ(anim.GetFrame(), 0);  // half a frame
  // The first 0.05 only started the clock, so 0.05 + 0.26 = 0.31 s have run: three frames of 0.1
  // s.
  anim.Update(0.26f);
  EXPECT_EQ(anim.GetFrame(), 3);
  anim.Stop();
  anim.Update(1.0f);
  EXPECT_EQ(anim.GetFrame(), 3);
  anim.Resume();
  // 1000 s are 10000 frames, or 1000 cycles of ten, and what is left over is less than one frame.
  anim.Update(1000.05f);  // a long step of a loop lands where whole cycles would
  EXPECT_EQ(anim.GetFrame(), 3);
}

TEST(AnimationTest, CopyKeepsFrameAndTakesItsOwnReference) {
  HelperFakeEngine engine;
  {
    hgeAnimation anim(engine.AddTexture(64, 32), 2, 1.0f, 0, 0, 32, 32);
    anim.SetFrame(1);
    hgeAnimation copy(anim);
    EXPECT_EQ(copy.GetFrame(), 1);
    EXPECT_EQ(FrameOrigin(engine, copy, 64, 32), std::make_pair(32.0f, 0.0f));
  }
  // Read after the inner scope, when both objects are gone: one take and one release for each.
  EXPECT_EQ(engine.takes, 2);
  EXPECT_EQ(engine.releases, 2);
}

}  // namespace
