// CTtsSpeaker: speaks code page 936 texts with two speech voices, the voice described
// "Microsoft Simplified Chinese" for everything but Latin letters and one other voice for the
// runs of Latin letters. Used on the user-interface thread; speaking is asynchronous.
#pragma once

#include "speechapi/speech_api.h"
#include "win32/windows.h"

class CTtsSpeaker {
 public:
  // Made cleared: no voice object, no tokens, not ready, no error text.
  CTtsSpeaker() = default;
  // Sets ready to FALSE and gives back the voice object and the two kept tokens.
  ~CTtsSpeaker();
  CTtsSpeaker(const CTtsSpeaker&) = delete;
  CTtsSpeaker& operator=(const CTtsSpeaker&) = delete;

  // Makes the voice object and picks the two voice tokens: TRUE when ready, else FALSE with
  // the reason in m_szError.
  BOOL Initialize();
  // Queues the text's runs with their voices: 1 when the text was handed to the voices, 0 when
  // nothing was (not ready, a null or empty text, a run whose voice is missing).
  int Speak(const char* text);

  ISpVoice* m_pVoice = nullptr;
  ISpObjectToken* m_pChineseVoice = nullptr;
  ISpObjectToken* m_pOtherVoice = nullptr;
  BOOL m_bReady = FALSE;
  wchar_t m_szError[255] = {};

 private:
  void SetError(const wchar_t* text);
};
