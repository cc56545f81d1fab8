// One frame as the play screen draws it: 150 tiles of 60 x 60 pixels and 500 small particles
// added over them, at 890 x 570, from the start of the scene to the frame handed over.
// Prints the median frame time as "frame_ms_median: <ms>".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/hge.h"

namespace {

constexpr int kWidth = 890, kHeight = 570;
std::vector<double> g_frameMs;

hgeQuad Quad(float x, float y, float w, float h, float angle, HTEXTURE tex, float u0, float v0, float u1, float v1,
             DWORD col, int blend) {
  hgeQuad q{};
  float c = std::cos(angle), s = std::sin(angle);
  const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    q.v[i] = {x + dx[i] * c - dy[i] * s, y + dx[i] * s + dy[i] * c, 0.5f, col, us[i], vs[i]};
  }
  q.tex = tex;
  q.blend = blend;
  return q;
}

void BM_EngineFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetStateBool(HGE_USESOUND, false);
  hge->System_SetStateInt(HGE_SCREENWIDTH, kWidth);
  hge->System_SetStateInt(HGE_SCREENHEIGHT, kHeight);
  if (!hge->System_Initiate()) {
    state.SkipWithError("engine did not start");
    hge->Release();
    return;
  }
  // A tile atlas of ten 60 x 60 faces with soft corners, and a round particle image.
  HTEXTURE atlas = hge->Texture_Create(60, 600);
  DWORD* a = hge->Texture_Lock(atlas, false, 0, 0, 0, 0);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 60; ++x) {
      bool corner = (x < 3 || x > 56) && (y % 60 < 3 || y % 60 > 56);
      a[y * 60 + x] = corner ? 0x00000000 : 0xFF000000 | ((y / 60) * 0x171717) | (x * 4);
    }
  }
  hge->Texture_Unlock(atlas);
  HTEXTURE particle = hge->Texture_Create(32, 32);
  DWORD* p = hge->Texture_Lock(particle, false, 0, 0, 0, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
      DWORD alpha = d >= 1 ? 0 : static_cast<DWORD>((1 - d) * 255);
      p[y * 32 + x] = (alpha << 24) | 0xFFFFFF;
    }
  }
  hge->Texture_Unlock(particle);

  std::vector<hgeQuad> tiles, sparks;
  for (int i = 0; i < 150; ++i) {
    float x = 30.0f + (i % 15) * 60.0f - 30.0f + 30.0f, y = 45.0f + (i / 15) * 52.0f + 30.0f;
    float v0 = (i % 10) * 60.0f / 600.0f;
    tiles.push_back(Quad(x, y, 60, 60, 0, atlas, 0, v0, 1, v0 + 0.1f, 0xFFFFFFFF, BLEND_DEFAULT));
  }
  for (int i = 0; i < 500; ++i) {
    float x = 20.0f + (i * 37) % 850, y = 20.0f + (i * 53) % 530;
    float size = 8.0f + (i % 9);
    DWORD col = 0x80000000u | (0xFF8020u + static_cast<DWORD>(i % 7) * 0x000810u);
    sparks.push_back(Quad(x, y, size, size, 0.1f * i, particle, 0, 0, 1, 1, col, BLEND_COLORMUL | BLEND_ALPHAADD));
  }

  // The particles move by a pixel every frame, as they do in play: a scene that repeated the
  // last one would not be drawn again, and the frame measured would be no frame at all.
  float drift = 0.0f;
  for (auto _ : state) {
    drift = drift == 0.0f ? 1.0f : 0.0f;
    auto start = std::chrono::steady_clock::now();
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(0xFF000000);
    for (const hgeQuad& q : tiles) hge->Gfx_RenderQuad(&q);
    for (hgeQuad q : sparks) {
      for (hgeVertex& v : q.v) v.x += drift;
      hge->Gfx_RenderQuad(&q);
    }
    hge->Gfx_EndScene();
    g_frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  hge->Texture_Free(atlas);
  hge->Texture_Free(particle);
  hge->System_Shutdown();
  hge->Release();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_frameMs.empty()) {
    std::sort(g_frameMs.begin(), g_frameMs.end());
    std::printf("frame_ms_median: %.3f\n", g_frameMs[g_frameMs.size() / 2]);
  }
  return 0;
}
