/*
 * Implements the reference-counted token and the enumerator that hands tokens out. Both start with
 * one reference for their maker and delete themselves when the count reaches zero. The enumerator
 * owns one reference of each token in its list, and Next adds another for the caller, so a token
 * can outlive its enumerator. Strings leave as copies in task memory, which the caller must free.
 */
#include "speechapi/voice_token.h"

#include <cstring>

namespace speechapi_detail {

LPWSTR TaskString(const std::wstring& text) {
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  if (copy) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return copy;
}

SpObjectToken::SpObjectToken(TokenEntry entry, std::string voice)
    : m_entry(std::move(entry)), m_voice(std::move(voice)) {}

HRESULT SpObjectToken::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown) && !(iid == IID_ISpObjectToken)) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<ISpObjectToken*>(this);
  return S_OK;
}

ULONG SpObjectToken::AddRef() { return ++m_refs; }

ULONG SpObjectToken::Release() {
  // The count is kept in a local since m_refs is gone after the delete.
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT SpObjectToken::GetId(LPWSTR* id) {
  if (!id) return E_POINTER;
  *id = TaskString(m_entry.id);
  return *id ? S_OK : E_OUTOFMEMORY;
}

HRESULT SpObjectToken::GetStringValue(LPCWSTR name, LPWSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // A null name becomes "", the key under which "@" is stored, so both reach the default value.
  auto it = m_entry.values.find(ValueKey(name ? name : L""));
  if (it == m_entry.values.end()) return SPERR_NOT_FOUND;
  *value = TaskString(it->second);
  return *value ? S_OK : E_OUTOFMEMORY;
}

SpTokenEnumerator::SpTokenEnumerator(std::vector<SpObjectToken*> tokens) : m_tokens(std::move(tokens)) {}

SpTokenEnumerator::~SpTokenEnumerator() {
  for (SpObjectToken* token : m_tokens) token->Release();
}

HRESULT SpTokenEnumerator::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(iid == IID_IUnknown) && !(iid == IID_IEnumSpObjectTokens)) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<IEnumSpObjectTokens*>(this);
  return S_OK;
}

ULONG SpTokenEnumerator::AddRef() { return ++m_refs; }

ULONG SpTokenEnumerator::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// m_next carries over between calls: with three tokens and a count of 2, the first call gives two
// and S_OK, the second one and S_FALSE, later ones none and S_FALSE.
HRESULT SpTokenEnumerator::Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) {
  if (!tokens || (!fetched && count != 1)) return E_POINTER;
  ULONG given = 0;
  while (given < count && m_next < m_tokens.size()) {
    SpObjectToken* token = m_tokens[m_next++];
    token->AddRef();
    tokens[given++] = token;
  }
  if (fetched) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

}  // namespace speechapi_detail
