/*
 * Simulates one emitter's particles in a fixed array whose first nParticlesAlive entries are the
 * live ones. Update ages and moves those, then appends new ones along the path from
 * vecPrevLocation to vecLocation; Render draws them through one shared sprite. fAge doubles as the
 * emitter's state: -2 is stopped, -1 is endless, and from 0 up it counts the seconds since Fire.
 * MoveTo belongs before the Update of the same frame, because Update ends by closing the path.
 */
#include "engine/hge_particle.h"

#include <cmath>
#include <numbers>

#include "engine/helper_engine.h"

HGE* hgeParticleSystem::hge = nullptr;

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

}  // namespace

hgeParticleSystem::hgeParticleSystem(const wchar_t* filename, hgeSprite* sprite) {
  TakeEngine();
  info.sprite = sprite;
  // The sprite is already stored here, so it is kept even when nothing can be loaded; bDescribed
  // then stays false.
  if (!hge || !filename) return;
  DWORD size = 0;
  void* data = hge->Resource_Load(filename, &size);
  if (!data) return;
  bDescribed = hgeParticleInfoRead(data, size, info);
  hge->Resource_Free(data);
  if (!bDescribed) {
    // Keep nothing of a description that could not be read.
    info = hgeParticleSystemInfo();
    info.sprite = sprite;
    return;
  }
  ApplyBlend();
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi) {
  TakeEngine();
  if (!psi) return;
  info = *psi;
  bDescribed = true;
  ApplyBlend();
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem& ps) {
  // The destructor gives one engine reference back, so a copy takes its own; assignment takes
  // none, since its target already has one.
  TakeEngine();
  *this = ps;
}

hgeParticleSystem& hgeParticleSystem::operator=(const hgeParticleSystem& ps) {
  if (this == &ps) return *this;
  info = ps.info;
  fAge = ps.fAge;
  bDescribed = ps.bDescribed;
  fEmissionResidue = ps.fEmissionResidue;
  vecPrevLocation = ps.vecPrevLocation;
  vecLocation = ps.vecLocation;
  fTx = ps.fTx;
  fTy = ps.fTy;
  fScale = ps.fScale;
  nParticlesAlive = ps.nParticlesAlive;
  // Entries past the live count hold leftovers and are filled at birth, so they need no copying.
  for (int i = 0; i < nParticlesAlive; ++i) particles[i] = ps.particles[i];
  return *this;
}

hgeParticleSystem::~hgeParticleSystem() {
  if (hge) hge->Release();
}

void hgeParticleSystem::TakeEngine() { engine_helpers::TakeEngineInto(hge); }

void hgeParticleSystem::ApplyBlend() {
  // The mode is written into the sprite itself and so holds for whatever else draws with it.
  if (info.sprite && info.blend != -1) info.sprite->SetBlendMode(info.blend);
}

void hgeParticleSystem::Fire() {
  // Live particles and the emission residue carry over; only the clock restarts.
  fAge = info.fLifetime == -1.0f ? -1.0f : 0.0f;
}

void hgeParticleSystem::FireAt(float x, float y) {
  // Stopping first makes MoveTo jump, so no particles are strewn between the old place and the new
  // one.
  Stop();
  MoveTo(x, y);
  Fire();
}

void hgeParticleSystem::Stop(bool killParticles) {
  fAge = -2.0f;
  if (killParticles) nParticlesAlive = 0;
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles) {
  if (bMoveParticles) {
    const hgeVector shift(x - vecLocation.x, y - vecLocation.y);
    for (int i = 0; i < nParticlesAlive; ++i) particles[i].vecLocation += shift;
    // Shifting both ends of the path equally keeps its length and direction: from (0, 0)-(10, 0),
    // a move to (30, 0) gives (20, 0)-(30, 0).
    vecPrevLocation += shift;
  } else if (fAge == -2.0f) {
    // A stopped emitter jumps: its next particles start at the new place only.
    vecPrevLocation = hgeVector(x, y);
  } else {
    vecPrevLocation = vecLocation;
  }
  vecLocation = hgeVector(x, y);
}

void hgeParticleSystem::Update(float fDeltaTime) {
  // A NaN step would spread into every live particle's position and stay there, so it counts as no
  // time at all.
  if (!std::isfinite(fDeltaTime) || fDeltaTime < 0.0f) fDeltaTime = 0.0f;

  // Endless and stopped emitters are below 0 and do not age. The update that reaches the lifetime
  // emits nothing more: 0.95 + 0.1 against a lifetime of 1 goes straight to -2.
  if (fAge >= 0.0f) {
    fAge += fDeltaTime;
    if (fAge >= info.fLifetime) fAge = -2.0f;
  }

  // Age, move and fade the live particles; a dead one makes room for the last one.
  for (int i = 0; i < nParticlesAlive;) {
    hgeParticle& par = particles[i];
    par.fAge += fDeltaTime;
    if (par.fAge >= par.fTerminalAge) {
      // i stays put, so the particle moved into the gap is aged in this same pass.
      par = particles[--nParticlesAlive];
      continue;
    }
    hgeVector radial = par.vecLocation - vecLocation;
    radial.Normalize();
    // Taken before radial is scaled, so the two accelerations stay independent; an outward (1, 0)
    // gives (0, 1).
    hgeVector tangential(-radial.y, radial.x);
    radial *= par.fRadialAccel;
    tangential *= par.fTangentialAccel;
    par.vecVelocity += (radial + tangential) * fDeltaTime;
    par.vecVelocity.y += par.fGravity * fDeltaTime;
    par.vecLocation += par.vecVelocity * fDeltaTime;
    par.fSpin += par.fSpinDelta * fDeltaTime;
    par.fSize += par.fSizeDelta * fDeltaTime;
    par.colColor += par.colColorDelta * fDeltaTime;
    ++i;
  }

  // New particles, spread along the way the emitter moved since the last update.
  if (fAge != -2.0f && bDescribed && hge && info.nEmission > 0) {
    // The fraction is carried over so that slow rates still add up: 100 per second at 0.016 s
    // needs 1.6, creates 1 and keeps 0.6; the next update needs 2.2 and creates 2.
    const float needed = static_cast<float>(info.nEmission) * fDeltaTime + fEmissionResidue;
    int created = 0;
    if (needed >= static_cast<float>(MAX_PARTICLES)) {
      created = MAX_PARTICLES;
      fEmissionResidue = 0.0f;
    } else if (needed > 0.0f) {
      created = static_cast<int>(needed);
      fEmissionResidue = needed - static_cast<float>(created);
    }
    // Particles that find the array full are dropped, not owed to a later update.
    for (int n = 0; n < created && nParticlesAlive < MAX_PARTICLES; ++n) {
      hgeParticle& par = particles[nParticlesAlive];
      par.fAge = 0.0f;
      par.fTerminalAge = hge->Random_Float(info.fParticleLifeMin, info.fParticleLifeMax);
      // Written as a negation so that NaN is refused too; the rates below divide by this life. The
      // slot is not counted yet, so the next particle reuses it.
      if (!(par.fTerminalAge > 0.0f)) continue;  // a particle without a life is never seen

      par.vecLocation = vecPrevLocation + (vecLocation - vecPrevLocation) * hge->Random_Float(0.0f, 1.0f);
      par.vecLocation.x += hge->Random_Float(-2.0f, 2.0f);
      par.vecLocation.y += hge->Random_Float(-2.0f, 2.0f);

      // Cosine and sine put angle 0 to the right, so a quarter turn is taken off to make direction
      // 0 point up. Taking off half the spread centres it on the direction.
      float angle = info.fDirection - kHalfPi + hge->Random_Float(0.0f, info.fSpread) - info.fSpread / 2.0f;
      // The vector points back along the movement and the quarter turn cancels the one above, so
      // direction 0 emits behind the emitter.
      if (info.bRelative) angle += (vecPrevLocation - vecLocation).Angle() + kHalfPi;
      par.vecVelocity = hgeVector(std::cos(angle), std::sin(angle));
      par.vecVelocity *= hge->Random_Float(info.fSpeedMin, info.fSpeedMax);

      par.fGravity = hge->Random_Float(info.fGravityMin, info.fGravityMax);
      par.fRadialAccel = hge->Random_Float(info.fRadialAccelMin, info.fRadialAccelMax);
      par.fTangentialAccel = hge->Random_Float(info.fTangentialAccelMin, info.fTangentialAccelMax);

      const float life = par.fTerminalAge;
      // With start 1, end 3 and variation 0.5 the size begins between 1 and 2. One that begins at
      // 1.5 and lives 2 seconds then grows by 0.75 per second and ends at 3.
      par.fSize = hge->Random_Float(info.fSizeStart, info.fSizeStart + (info.fSizeEnd - info.fSizeStart) * info.fSizeVar);
      par.fSizeDelta = (info.fSizeEnd - par.fSize) / life;
      par.fSpin = hge->Random_Float(info.fSpinStart, info.fSpinStart + (info.fSpinEnd - info.fSpinStart) * info.fSpinVar);
      par.fSpinDelta = (info.fSpinEnd - par.fSpin) / life;

      const hgeColorRGB& from = info.colColorStart;
      const hgeColorRGB& to = info.colColorEnd;
      par.colColor.r = hge->Random_Float(from.r, from.r + (to.r - from.r) * info.fColorVar);
      par.colColor.g = hge->Random_Float(from.g, from.g + (to.g - from.g) * info.fColorVar);
      par.colColor.b = hge->Random_Float(from.b, from.b + (to.b - from.b) * info.fColorVar);
      par.colColor.a = hge->Random_Float(from.a, from.a + (to.a - from.a) * info.fAlphaVar);
      par.colColorDelta = (to - par.colColor) / life;

        ++nParticlesAlive;
    }
  }

  // Done even when nothing was emitted; otherwise an emitter at rest would keep strewing particles
  // along its old path.
  vecPrevLocation = vecLocation;
}

void hgeParticleSystem::Render() {
  hgeSprite* sprite = info.sprite;
  if (!sprite || nParticlesAlive == 0) return;
  const DWORD color = sprite->GetColor();
  for (int i = 0; i < nParticlesAlive; ++i) {
    const hgeParticle& par = particles[i];
    sprite->SetColor(par.colColor.GetHWColor());
    // The scale applies to positions before the shift: x 100 at scale 2 with a shift of 10 is
    // drawn at 210.
    sprite->RenderEx(par.vecLocation.x * fScale + fTx, par.vecLocation.y * fScale + fTy, par.fSpin * par.fAge,
                     par.fSize * fScale);
  }
  sprite->SetColor(color);
}

void hgeParticleSystem::GetPosition(float* x, float* y) const {
  if (x) *x = vecLocation.x;
  if (y) *y = vecLocation.y;
}

void hgeParticleSystem::GetTransposition(float* x, float* y) const {
  if (x) *x = fTx;
  if (y) *y = fTy;
}
