// The records of the dictionary and syllable store, handed to its callers by pointer. The
// callers read two fields only: the pronunciation key of a character (at byte offset 48) and
// the name of a recording (at byte offset 12); the layout keeps them there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary/dictionary_format.h"

struct _Character_Dict_Item {
  char szCharacter[4];       // the character in code page 936, zero-terminated
  std::uint32_t nCode;       // lead byte * 256 + trail byte
  wchar_t szKey[10];         // storage of the pronunciation key, UTF-16 units, zero-terminated
  const wchar_t* pKey;       // szKey, or null when the character has no reading
};

struct _Sound_Item {
  std::uint32_t nOffset;     // the recording's place in the sound store
  std::uint32_t nLength;
  std::uint32_t nIndex;      // its number in the sound index
  char szName[32];           // its file name, zero-terminated
};

struct _Sound_Info {
  char szKey[32];            // the key that finds the recording, zero-terminated
  std::uint32_t nIndex;      // the number of its _Sound_Item
};

static_assert(offsetof(_Character_Dict_Item, pKey) == 48, "the key pointer lies at byte 48");
static_assert(sizeof(_Character_Dict_Item::szKey) / sizeof(wchar_t) > dictionary_format::kMaxReadingLength,
              "a pronunciation key fits its record");
static_assert(sizeof(_Sound_Info::szKey) > dictionary_format::kMaxKeyLength, "a key fits its record");
static_assert(sizeof(_Sound_Item::szName) > dictionary_format::kMaxNameLength, "a name fits its record");
static_assert(offsetof(_Sound_Item, szName) == 12, "the recording's name lies at byte 12");
