// The main dialog: the parent of the engine's window. It owns the dictionary, the syllable
// player and the speech voices, makes and destroys the one game object, and answers the
// requests that the game thread posts to it.
#pragma once

#include "dictionary/qy_sound.h"
#include "framework/framework.h"
#include "res/program_resources.h"
#include "speech/tts_speaker.h"

class ZEVOdaZiraRudazu;


class CTanduSingleAppDlg : public CDialog {
 public:
  CTanduSingleAppDlg();
  ~CTanduSingleAppDlg() override;

  // Stops and deletes the game, gives the last syllable buffer and the dictionary back, then
  // destroys the window.
  BOOL DestroyWindow() override;

  // Plays the text's recording or hands the text to the speech voices; the player's result,
  // the voices' result, or 0.
  int PronounceText(const wchar_t* text);

  // Esc asks the question of the game's Exit; Enter is not the dialog's OK but goes on to the
  // window that has the focus. The close box still ends the program at once.
  BOOL PreTranslateMessage(MSG* msg) override;

  HICON m_hIcon = nullptr;
  BYTE* m_pSoundBuf = nullptr;
  ZEVOdaZiraRudazu* m_pDicManager = nullptr;
  CTtsSpeaker m_tts;
  CQy_Sound m_sound;
  CString m_strAppPath;

 protected:
  BOOL OnInitDialog() override;
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  LRESULT OnQuitGame(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowAbout(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpeakText(WPARAM wParam, LPARAM lParam);
  // Tells the player why the chosen level cannot be played.
  LRESULT OnLevelNotice(WPARAM wParam, LPARAM lParam);
  void OnClose();

  DECLARE_MESSAGE_MAP()
};
