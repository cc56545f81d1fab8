// The voice token objects and their enumerator.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "speechapi/speech_api.h"
#include "speechapi/token_category.h"

namespace speechapi_detail {

class SpObjectToken final : public ISpObjectToken {
 public:
  // A token of the category whose voice is the installed espeak-ng voice `voice`.
  SpObjectToken(TokenEntry entry, std::string voice);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetId(LPWSTR* id) override;
  HRESULT GetStringValue(LPCWSTR name, LPWSTR* value) override;

  const std::wstring& Id() const { return m_entry.id; }
  const std::string& Voice() const { return m_voice; }

 private:
  ~SpObjectToken() = default;
  std::atomic<ULONG> m_refs{1};
  TokenEntry m_entry;
  std::string m_voice;
};

class SpTokenEnumerator final : public IEnumSpObjectTokens {
 public:
  // Takes over one reference of each token.
  explicit SpTokenEnumerator(std::vector<SpObjectToken*> tokens);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override;

 private:
  ~SpTokenEnumerator();
  std::atomic<ULONG> m_refs{1};
  std::vector<SpObjectToken*> m_tokens;
  std::size_t m_next = 0;
};

// A copy of a string in task memory, or null when it cannot be had.
LPWSTR TaskString(const std::wstring& text);

}  // namespace speechapi_detail
