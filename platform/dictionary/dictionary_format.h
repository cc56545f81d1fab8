// The files of the dictionary and syllable store, below the folder given to
// ZEVOdaZiraRudazu::SetCurrentPath. All integers are little-endian.
//
// "dictionary/characters.dat": the character readings.
//   4 bytes "ZDCH", uint32 version 1, uint32 count, then count records:
//   uint8 lead byte, uint8 trail byte (the character in code page 936, a GB2312 ideograph),
//   uint8 key length (0 when the character has no reading, at most kMaxReadingLength),
//   the key's bytes (lower-case pinyin and a tone digit, e.g. "xue2").
// "dictionary/syllables.idx": the sound index.
//   4 bytes "ZDSI", uint32 version 1, uint32 count, then count records:
//   uint8 key length (1..kMaxKeyLength), the key's bytes, uint8 name length
//   (1..kMaxNameLength), the recording's file name, uint32 offset, uint32 length (bytes of the
//   recording within the sound store).
// "dictionary/syllables.dat": the sound store: 4 bytes "ZDSS", uint32 version 1, then the
//   recordings (each a complete WAV or Ogg Vorbis file) one after the other.
// A file that does not keep to its layout exactly (wrong magic or version, a short or overlong
// file, a key or character listed twice, a recording outside the store) is not read at all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dictionary_format {

inline constexpr char kFolder[] = "dictionary";
inline constexpr char kCharacterFile[] = "characters.dat";
inline constexpr char kSoundIndexFile[] = "syllables.idx";
inline constexpr char kSoundStoreFile[] = "syllables.dat";

inline constexpr char kCharacterMagic[4] = {'Z', 'D', 'C', 'H'};
inline constexpr char kSoundIndexMagic[4] = {'Z', 'D', 'S', 'I'};
inline constexpr char kSoundStoreMagic[4] = {'Z', 'D', 'S', 'S'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;     // magic, version, count
inline constexpr std::size_t kStoreHeaderSize = 8;  // magic, version

inline constexpr std::size_t kMaxReadingLength = 9;  // a character's pronunciation key
inline constexpr std::size_t kMaxKeyLength = 31;     // a key of the sound index: a syllable or a word
inline constexpr std::size_t kMaxNameLength = 31;
inline constexpr std::uint32_t kMaxRecordingSize = 16u << 20;

// The GB2312 ideograph area of code page 936.
constexpr bool IsGb2312Ideograph(unsigned char lead, unsigned char trail) {
  return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace dictionary_format
