// SpEnumTokens and SpGetDescription over the token file.
#include <cstdio>
#include <cwchar>

#include "speechapi/espeak_engine.h"
#include "speechapi/speech_api.h"
#include "speechapi/speech_settings.h"
#include "speechapi/token_category.h"
#include "speechapi/voice_token.h"

using namespace speechapi_detail;

HRESULT SpEnumTokens(LPCWSTR category, LPCWSTR requiredAttributes, LPCWSTR optionalAttributes,
                     IEnumSpObjectTokens** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  if (!category) return E_INVALIDARG;
  if (requiredAttributes || optionalAttributes) return E_INVALIDARG;
  if (std::wcscmp(category, SPCAT_VOICES) != 0) return SPERR_NOT_FOUND;

  std::vector<TokenEntry> entries;
  switch (ReadTokenFile(TokenFilePath(), entries)) {
    case TokenFileResult::kMissing:
      return SPERR_NOT_FOUND;
    case TokenFileResult::kMalformed:
      return E_FAIL;
    case TokenFileResult::kRead:
      break;
  }
  // Only tokens whose voice espeak-ng has are installed; without espeak-ng there are none.
  std::vector<SpObjectToken*> tokens;
  if (EspeakEngine::Acquire()) {
    for (TokenEntry& entry : entries) {
      // Names are stored through ValueKey, so the key must be lower case here.
      auto voice = entry.values.find(L"voice");
      if (voice == entry.values.end()) continue;
      std::string name;
      // The name is narrowed one character at a time, with '?' for what is not ASCII.
      for (wchar_t c : voice->second) name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      std::string id = EspeakEngine::FindVoice(name);
      // The entry may be moved since it is not used again; the token's first reference passes to
      // the enumerator.
      if (!id.empty()) tokens.push_back(new SpObjectToken(std::move(entry), id));
    }
    // The tokens keep only the voice's identifier, so the engine need not stay held for them.
    EspeakEngine::Release();
  }
  *enumerator = new SpTokenEnumerator(std::move(tokens));
  return S_OK;
}

HRESULT SpGetDescription(ISpObjectToken* token, LPWSTR* description, LANGID language) {
  if (!description) return E_POINTER;
  *description = nullptr;
  if (!token) return E_INVALIDARG;
  wchar_t name[8];
  // No leading zeros: 0x0804 gives "804". 0x0C0A gives "C0A", which GetStringValue folds to "c0a".
  // A LANGID has at most four digits, so the buffer is large enough.
  std::swprintf(name, 8, L"%X", static_cast<unsigned>(language));
  HRESULT hr = token->GetStringValue(name, description);
  // Only a missing value falls back to the default; running out of memory is passed on.
  if (hr == SPERR_NOT_FOUND) hr = token->GetStringValue(nullptr, description);
  return hr;
}
