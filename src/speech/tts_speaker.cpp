#include "speech/tts_speaker.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>

#include "speech/gbk_to_wide.h"

namespace {

const wchar_t kChineseDescription[] = L"Microsoft Simplified Chinese";

enum ByteClass : unsigned char { kOther, kLatin };

bool IsLatinLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Replaces a kept token, giving back the one it replaces.
void Keep(ISpObjectToken*& holder, ISpObjectToken* token) {
  if (holder) holder->Release();
  holder = token;
}

}  // namespace

CTtsSpeaker::~CTtsSpeaker() {
  m_bReady = FALSE;
  if (m_pVoice) m_pVoice->Release();
  if (m_pChineseVoice) m_pChineseVoice->Release();
  if (m_pOtherVoice) m_pOtherVoice->Release();
}

void CTtsSpeaker::SetError(const wchar_t* text) {
  std::wcsncpy(m_szError, text, std::size(m_szError) - 1);
  m_szError[std::size(m_szError) - 1] = L'\0';
}

BOOL CTtsSpeaker::Initialize() {
  m_bReady = FALSE;
  // A repeated set-up starts afresh rather than losing what the last one holds.
  if (m_pVoice) m_pVoice->Release();
  m_pVoice = nullptr;
  Keep(m_pChineseVoice, nullptr);
  Keep(m_pOtherVoice, nullptr);

  HRESULT hr = CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&m_pVoice));
  if (FAILED(hr)) {
    m_pVoice = nullptr;
    SetError(L"Didn't install tts engine!");
    return FALSE;
  }

  IEnumSpObjectTokens* tokens = nullptr;
  if (SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens) != S_OK) {
    if (tokens) tokens->Release();
    SetError(L"Can't get speech voices!");
    return FALSE;
  }
  ISpObjectToken* token = nullptr;
  while (tokens->Next(1, &token, nullptr) == S_OK) {
    LPWSTR description = nullptr;
    if (FAILED(SpGetDescription(token, &description, GetUserDefaultUILanguage())) || !description) {
      CoTaskMemFree(description);
      token->Release();
      continue;
    }
    // The last token of each kind in the enumeration stays.
    if (std::wcscmp(description, kChineseDescription) == 0) {
      Keep(m_pChineseVoice, token);
    } else {
      Keep(m_pOtherVoice, token);
    }
    CoTaskMemFree(description);
  }
  tokens->Release();

  if (m_pChineseVoice && m_pOtherVoice) {
    m_bReady = TRUE;
    return TRUE;
  }
  SetError(L"Didn't install chinese speech library!");
  return FALSE;
}

int CTtsSpeaker::Speak(const char* text) {
  if (!m_bReady || !text) return 0;
  std::size_t n = std::strlen(text);
  if (n == 0) return 0;
  std::unique_ptr<char[]> bytes(new char[n + 1]);
  std::unique_ptr<wchar_t[]> wide(new wchar_t[n + 1]);

  // Latin letters against everything else; a space goes with the byte before it, and both
  // bytes of a double-byte character are other, so that no run splits a character.
  std::unique_ptr<ByteClass[]> classes(new ByteClass[n]);
  for (std::size_t i = 0; i < n;) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < n) {
      classes[i] = classes[i + 1] = kOther;
      i += 2;
      continue;
    }
    if (IsLatinLetter(b)) {
      classes[i] = kLatin;
    } else if (b == ' ') {
      classes[i] = i == 0 ? kOther : classes[i - 1];
    } else {
      classes[i] = kOther;
    }
    ++i;
  }

  for (std::size_t start = 0; start < n;) {
    std::size_t end = start;
    while (end < n && classes[end] == classes[start]) ++end;
    ISpObjectToken* token = classes[start] == kLatin ? m_pOtherVoice : m_pChineseVoice;
    if (!token) return 0;  // the runs queued so far stay queued
    m_pVoice->SetVoice(token);
    std::memset(bytes.get(), 0, n + 1);
    std::wmemset(wide.get(), L'\0', n + 1);
    std::memcpy(bytes.get(), text + start, end - start);
    GbkToWide(bytes.get(), wide.get());
    m_pVoice->Speak(wide.get(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
    start = end;
  }
  return 1;
}
