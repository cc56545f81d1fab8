// The speech voices: the voice object that queues texts and speaks them on a thread of its
// own, and the category of installed voice tokens. The voices are espeak-ng's; the tokens are
// listed in the text file "SpeechVoices.ini" beside the program (see token_category.h).
#pragma once

#include "speechapi/com_base.h"

class ISpObjectToken : public IUnknown {
 public:
  // The token's id (its section name in the token file); free it with CoTaskMemFree.
  virtual HRESULT GetId(LPWSTR* id) = 0;
  // A string value of the token: null or an empty name gives its default value. SPERR_NOT_FOUND
  // when it has no such value; free the string with CoTaskMemFree.
  virtual HRESULT GetStringValue(LPCWSTR name, LPWSTR* value) = 0;

 protected:
  ~ISpObjectToken() = default;
};

class IEnumSpObjectTokens : public IUnknown {
 public:
  // Hands out the next count tokens (each with a reference for the caller): S_OK when all
  // count were there, S_FALSE when fewer; fetched may be null only when count is 1.
  virtual HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) = 0;

 protected:
  ~IEnumSpObjectTokens() = default;
};

class ISpVoice : public IUnknown {
 public:
  // The voice for the texts that Speak queues from now on; null goes back to the default
  // voice. E_INVALIDARG for a token that is not one of this category's.
  virtual HRESULT SetVoice(ISpObjectToken* token) = 0;
  // Queues a text with the voice set last. The texts are spoken one after the other, in the
  // order queued, on the voice's own thread; a new text waits behind those still queued. With
  // SPF_ASYNC the call returns at once, without it when the text has been spoken. Texts are
  // always read as plain text. E_POINTER for a null text, E_INVALIDARG for flags other than
  // SPF_ASYNC and SPF_IS_NOT_XML.
  virtual HRESULT Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) = 0;

 protected:
  ~ISpVoice() = default;
};

inline constexpr CLSID CLSID_SpVoice = {0x5a1d0001, 0x7e3c, 0x4b21, {0x9a, 0x11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01}};
inline constexpr IID IID_ISpVoice = {0x5a1d0002, 0x7e3c, 0x4b21, {0x9a, 0x11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}};
inline constexpr IID IID_ISpObjectToken = {0x5a1d0003, 0x7e3c, 0x4b21, {0x9a, 0x11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03}};
inline constexpr IID IID_IEnumSpObjectTokens = {0x5a1d0004, 0x7e3c, 0x4b21, {0x9a, 0x11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04}};

constexpr DWORD SPF_DEFAULT = 0x0;
constexpr DWORD SPF_ASYNC = 0x1;
constexpr DWORD SPF_PURGEBEFORESPEAK = 0x2;
constexpr DWORD SPF_IS_NOT_XML = 0x10;

constexpr HRESULT SPERR_NOT_FOUND = static_cast<HRESULT>(0x8004503A);

// The voice token category.
inline constexpr wchar_t SPCAT_VOICES[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";

// Enumerates the tokens of a category (only SPCAT_VOICES exists) in the order of the token
// file; a token whose espeak-ng voice is not installed is left out. Attribute filters are not
// supported (E_INVALIDARG unless both are null). SPERR_NOT_FOUND when the token file is
// missing, E_FAIL when it is malformed.
HRESULT SpEnumTokens(LPCWSTR category, LPCWSTR requiredAttributes, LPCWSTR optionalAttributes,
                     IEnumSpObjectTokens** enumerator);
// The token's description in a language: its value named by the language id in hexadecimal
// digits ("804"), else its default value; SPERR_NOT_FOUND when it has neither. Free the string
// with CoTaskMemFree.
HRESULT SpGetDescription(ISpObjectToken* token, LPWSTR* description, LANGID language);

// The user's interface language, from the locale of the environment (LC_ALL, LC_MESSAGES,
// LANG); U.S. English (0x0409) when none is set or it is not known.
LANGID GetUserDefaultUILanguage();
