// The particle description reader behind hgeParticleSystem's file constructor ("trail.psi"),
// then the emitter run and drawn with what it read, as the link trail does.
#include <cstddef>
#include <cstdint>

#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGE* hge = fuzz::Engine();
  fuzz::WriteFile("trail.psi", data, size);
  hgeSprite sprite(0, 32, 32, 32, 32);
  sprite.SetHotSpot(16, 16);
  hgeParticleSystem trail(L"trail.psi", &sprite);

  trail.FireAt(40.0f, 40.0f);
  for (int frame = 0; frame < 12; ++frame) {
    trail.MoveTo(40.0f + 20.0f * frame, 40.0f + 10.0f * (frame % 3));
    trail.Update(frame % 4 == 3 ? 0.5f : 0.05f);
    fuzz::Check(trail.GetParticlesAlive() >= 0 && trail.GetParticlesAlive() <= MAX_PARTICLES, "particle count out of range");
    // Drawn now and then: hundreds of large particles make drawing the slowest part.
    if (frame % 6 == 5 && hge->Gfx_BeginScene(0)) {
      trail.Render();
      hge->Gfx_EndScene();
    }
  }
  return 0;
}
