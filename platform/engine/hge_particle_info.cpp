/*
 * Turns an emitter description into its file form and back. ForEachField alone sets the field
 * order, so the writer and the reader agree on it; each passes a lambda that picks the conversion
 * by the member's type. The reader works on a copy and hands it over only after every check has
 * passed.
 */
#include "engine/hge_particle_info.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

constexpr char kMagic[4] = {'Z', 'P', 'S', 'I'};
// Must equal the number of visit calls below: the reader takes 4 bytes per visit, and only the
// size check, 8 + 4 * 32 = 136, keeps it inside the data.
constexpr int kFieldCount = 32;

// Visits the members in file order, for both directions.
template <typename Visit>
void ForEachField(hgeParticleSystemInfo& info, Visit&& visit) {
  visit(info.nEmission);
  visit(info.fLifetime);
  visit(info.fParticleLifeMin);
  visit(info.fParticleLifeMax);
  visit(info.fDirection);
  visit(info.fSpread);
  visit(info.bRelative);
  visit(info.fSpeedMin);
  visit(info.fSpeedMax);
  visit(info.fGravityMin);
  visit(info.fGravityMax);
  visit(info.fRadialAccelMin);
  visit(info.fRadialAccelMax);
  visit(info.fTangentialAccelMin);
  visit(info.fTangentialAccelMax);
  visit(info.fSizeStart);
  visit(info.fSizeEnd);
  visit(info.fSizeVar);
  visit(info.fSpinStart);
  visit(info.fSpinEnd);
  visit(info.fSpinVar);
  visit(info.colColorStart.r);
  visit(info.colColorStart.g);
  visit(info.colColorStart.b);
  visit(info.colColorStart.a);
  visit(info.colColorEnd.r);
  visit(info.colColorEnd.g);
  visit(info.colColorEnd.b);
  visit(info.colColorEnd.a);
  visit(info.fColorVar);
  visit(info.fAlphaVar);
  visit(info.blend);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as a plain int, a high byte of 0x80 or more
  // would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::vector<std::uint8_t> hgeParticleInfoWrite(const hgeParticleSystemInfo& info) {
  std::vector<std::uint8_t> out;
  out.reserve(kParticleInfoFileSize);
  out.insert(out.end(), kMagic, kMagic + 4);
  PutU32(out, kParticleInfoVersion);
  // ForEachField needs members it may write to, so the const description is copied.
  hgeParticleSystemInfo copy = info;
  ForEachField(copy, [&](auto& field) {
    using T = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<T, float>)
      PutU32(out, std::bit_cast<std::uint32_t>(field));
    else if constexpr (std::is_same_v<T, bool>)
      PutU32(out, field ? 1u : 0u);
    else
      PutU32(out, static_cast<std::uint32_t>(field));
  });
  return out;
}

bool hgeParticleInfoRead(const void* data, std::size_t size, hgeParticleSystemInfo& info) {
  static_assert(8 + 4 * kFieldCount == kParticleInfoFileSize);
  if (!data || size != kParticleInfoFileSize) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (std::memcmp(bytes, kMagic, 4) != 0 || GetU32(bytes + 4) != kParticleInfoVersion) return false;

  // Starting from info keeps the sprite, which is not among the visited fields.
  hgeParticleSystemInfo read = info;
  const std::uint8_t* p = bytes + 8;
  bool ok = true;
  ForEachField(read, [&](auto& field) {
    using T = std::remove_reference_t<decltype(field)>;
    const std::uint32_t raw = GetU32(p);
    p += 4;
    if constexpr (std::is_same_v<T, float>) {
      field = std::bit_cast<float>(raw);
      // Only noted here, since the visit cannot be broken off; the result is tested after the last
      // field.
      if (!std::isfinite(field)) ok = false;
    } else if constexpr (std::is_same_v<T, bool>) {
      field = raw != 0;
    } else {
      // The signed conversion brings 0xFFFFFFFF back as -1, the blend that keeps the sprite's own.
      field = static_cast<std::int32_t>(raw);
    }
  });
  if (!ok || read.blend < -1 || read.blend > (BLEND_COLORADD | BLEND_ALPHABLEND | BLEND_ZWRITE)) return false;
  info = read;
  return true;
}
