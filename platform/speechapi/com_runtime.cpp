// CoInitialize and friends, and the one class there is to create: the voice object.
#include <cstdlib>

#include "speechapi/sp_voice.h"
#include "speechapi/speech_api.h"

namespace {

thread_local int t_initialized = 0;  // CoInitialize calls of this thread not yet undone

}  // namespace

HRESULT CoInitialize(LPVOID /*reserved*/) { return t_initialized++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_initialized > 0) --t_initialized;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (t_initialized == 0) return CO_E_NOTINITIALIZED;
  if (!(clsid == CLSID_SpVoice) || (context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!(iid == IID_ISpVoice) && !(iid == IID_IUnknown)) return E_NOINTERFACE;
  HRESULT hr = S_OK;
  speechapi_detail::SpVoice* voice = speechapi_detail::SpVoice::Create(hr);
  if (!voice) return hr;
  *object = static_cast<ISpVoice*>(voice);
  return S_OK;
}

LPVOID CoTaskMemAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }
