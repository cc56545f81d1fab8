// The description of a particle emitter, and its file form: little-endian, 136 bytes, the magic
// "ZPSI", a uint32 version 1, then 32 four-byte fields in the order of the members below from
// nEmission on (bRelative as int32, each colour as r, g, b, a; blend last).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hge_color.h"

class hgeSprite;

struct hgeParticleSystemInfo {
  hgeSprite* sprite = nullptr;  // not owned; not part of the file

  int nEmission = 0;            // particles per second
  float fLifetime = 0.0f;       // seconds the emitter runs once fired; -1 endless
  float fParticleLifeMin = 0.0f, fParticleLifeMax = 0.0f;
  float fDirection = 0.0f;      // radians, 0 up, growing clockwise
  float fSpread = 0.0f;         // radians around the direction
  bool bRelative = false;       // direction relative to the emitter's movement
  float fSpeedMin = 0.0f, fSpeedMax = 0.0f;  // pixels per second
  float fGravityMin = 0.0f, fGravityMax = 0.0f;  // pixels per second², downwards
  float fRadialAccelMin = 0.0f, fRadialAccelMax = 0.0f;
  float fTangentialAccelMin = 0.0f, fTangentialAccelMax = 0.0f;
  float fSizeStart = 1.0f, fSizeEnd = 1.0f, fSizeVar = 0.0f;  // sprite scale
  float fSpinStart = 0.0f, fSpinEnd = 0.0f, fSpinVar = 0.0f;  // radians per second
  hgeColorRGB colColorStart, colColorEnd;
  float fColorVar = 0.0f, fAlphaVar = 0.0f;  // 0..1: how far a particle's start may lie towards the end
  int blend = -1;               // a BLEND_* value for the sprite; -1 keeps the sprite's own
};

constexpr std::size_t kParticleInfoFileSize = 136;
constexpr std::uint32_t kParticleInfoVersion = 1;

// The file form of info (the sprite is not stored).
std::vector<std::uint8_t> hgeParticleInfoWrite(const hgeParticleSystemInfo& info);
// Reads the file form into info (its sprite stays). False, with info unchanged, for any other
// size, magic or version, for a value that is not a finite number and for a blend that is
// neither -1 nor a BLEND_* value.
bool hgeParticleInfoRead(const void* data, std::size_t size, hgeParticleSystemInfo& info);
