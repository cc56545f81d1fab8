// A particle emitter: once fired it emits info.nEmission particles per second at its position
// for info.fLifetime seconds (or until stopped), and every particle moves, turns, grows and
// changes colour over its own life. Each particle is drawn with the description's sprite.
#pragma once

#include "engine/hge.h"
#include "engine/hge_color.h"
#include "engine/hge_particle_info.h"
#include "engine/hge_sprite.h"
#include "engine/hge_vector.h"

constexpr int MAX_PARTICLES = 500;

struct hgeParticle {
  hgeVector vecLocation;
  hgeVector vecVelocity;
  float fGravity;
  float fRadialAccel;
  float fTangentialAccel;
  float fSpin;
  float fSpinDelta;
  float fSize;
  float fSizeDelta;
  hgeColorRGB colColor;
  hgeColorRGB colColorDelta;
  float fAge;
  float fTerminalAge;
};

class hgeParticleSystem {
 public:
  // The description from the file (through the engine's resources) and the sprite (not owned).
  // A file that cannot be read leaves an emitter that never emits.
  hgeParticleSystem(const wchar_t* filename, hgeSprite* sprite);
  explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);
  hgeParticleSystem(const hgeParticleSystem& ps);
  hgeParticleSystem& operator=(const hgeParticleSystem& ps);
  ~hgeParticleSystem();

  void Render();
  // Stops, moves to (x, y) and fires again.
  void FireAt(float x, float y);
  // Starts emitting (again) for the description's lifetime.
  void Fire();
  // Emission ends; with killParticles the live particles go at once, else they live out.
  void Stop(bool killParticles = false);
  void Update(float fDeltaTime);
  // Moves the emitter; while it runs, the particles of the next update are spread along the way
  // it moved. With bMoveParticles the live particles move along.
  void MoveTo(float x, float y, bool bMoveParticles = false);
  // Draws everything shifted by (x, y).
  void Transpose(float x, float y) {
    fTx = x;
    fTy = y;
  }
  void SetScale(float scale) { fScale = scale; }

  int GetParticlesAlive() const { return nParticlesAlive; }
  float GetAge() const { return fAge; }
  void GetPosition(float* x, float* y) const;
  void GetTransposition(float* x, float* y) const;
  float GetScale() const { return fScale; }

  hgeParticleSystemInfo info;
  // Seconds since Fire; -1 while an endless emitter runs, -2 when stopped.
  float fAge = -2.0f;

 private:
  void TakeEngine();
  void ApplyBlend();

  static HGE* hge;

  bool bDescribed = false;  // a description was read; without one nothing is emitted
  float fEmissionResidue = 0.0f;
  hgeVector vecPrevLocation;
  hgeVector vecLocation;
  float fTx = 0.0f, fTy = 0.0f;
  float fScale = 1.0f;
  int nParticlesAlive = 0;
  hgeParticle particles[MAX_PARTICLES];
};
