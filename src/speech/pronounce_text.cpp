// The main dialog's pronunciation of a tile text: a recording of the dictionary's syllable
// store when there is one, else the speech voices.
#include <cstring>
#include <vector>

#include "dictionary/zevoda_zira_rudazu.h"
#include "shell/tandu_single_app_dlg.h"
#include "speech/gbk_text.h"
#include "win32/windows.h"

namespace {

constexpr int kTextBytes = 255;
constexpr int kKeyBytes = 30;

// Copies what is not punctuation; a lead byte keeps its trail byte. A lead byte whose trail
// byte would be the terminator (a text cut short) is left out.
void FilterPunctuation(const char* text, char* out) {
  int n = 0;
  for (const char* p = text; *p;) {
    if (IsGbkPunctuation(p)) {
      p += 2;
    } else if (IsAsciiPunctuation(p)) {
      ++p;
    } else if (static_cast<unsigned char>(*p) < 0x80) {
      out[n++] = *p++;
    } else {
      if (!p[1]) break;
      out[n++] = p[0];
      out[n++] = p[1];
      p += 2;
    }
  }
  out[n] = '\0';
}

// The text in code page 936; one too long for the buffer keeps the whole characters that fit.
void ConvertText(const wchar_t* text, char (&out)[kTextBytes]) {
  if (WideCharToMultiByte(936, 0, text, -1, out, kTextBytes, nullptr, nullptr) > 0) {
    out[kTextBytes - 1] = '\0';
    return;
  }
  out[0] = '\0';
  const int needed = WideCharToMultiByte(936, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return;
  std::vector<char> whole(static_cast<std::size_t>(needed) + 1, '\0');
  WideCharToMultiByte(936, 0, text, -1, whole.data(), needed, nullptr, nullptr);
  int n = 0;
  for (int i = 0; whole[i];) {
    const int width = static_cast<unsigned char>(whole[i]) >= 0x80 && whole[i + 1] ? 2 : 1;
    if (n + width > kTextBytes - 1) break;
    for (int k = 0; k < width; ++k) out[n++] = whole[i++];
  }
  out[n] = '\0';
}

bool IsSingleGb2312Ideograph(const char* text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  return std::strlen(text) == 2 && lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

int CTanduSingleAppDlg::PronounceText(const wchar_t* text) {
  char converted[kTextBytes] = {};
  char filtered[kTextBytes] = {};
  char key[kKeyBytes] = {};
  _Sound_Item* item = nullptr;
  _Sound_Info* recording = nullptr;

  if (text) ConvertText(text, converted);
  if (!m_pDicManager) return 0;

  FilterPunctuation(converted, filtered);

  bool known = true;
  if (IsSingleGb2312Ideograph(filtered)) {
    _Character_Dict_Item* info = m_pDicManager->GetCharacterInfo(filtered);
    if (!info || !info->pKey) {
      known = false;
    } else {
      WideToGbk(info->pKey, key, kKeyBytes);
      key[kKeyBytes - 1] = '\0';
      recording = m_pDicManager->FindSound(key, &item);
    }
  } else {
    recording = m_pDicManager->FindSound(filtered, &item);
    if (!recording) recording = m_pDicManager->FindSound(converted, &item);
  }

  if (known && recording && item) {
    m_pDicManager->FreeSoundFile(m_pSoundBuf);
    m_pSoundBuf = nullptr;
    const int length = m_pDicManager->LoadSoundBuf(&m_pSoundBuf, recording, item);
    if (length == -1) return 0;
    return m_sound.PlayStream(m_pSoundBuf, item->szName, length);
  }

  if (m_tts.m_bReady) return m_tts.Speak(converted);
  return 0;
}
