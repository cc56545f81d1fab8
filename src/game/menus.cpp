// The main menu and the level menu: columns of menu items in the game's one GUI, centred on the
// client area's width and starting a third of the way down; and the places of the toolbar and
// the sound switches.
#include <cstddef>

#include "engine/hge_gui.h"
#include "game/controls/elem_button.h"
#include "game/controls/hge_gui_menu_item.h"
#include "game/link_game.h"
#include "win32/windows.h"

namespace {

struct MenuRow {
  int id;
  const wchar_t* title;
  int step;     // pixels below the top line when built
  float delay;  // seconds before the item fades in
};

constexpr MenuRow kMainMenu[] = {
    {ID_MENU_PINYIN, L"PinYin", 0, 0.0f},       {ID_MENU_EXPLANATION, L"Explanation", 40, 0.1f},
    {ID_MENU_PHRASE, L"Phrase", 80, 0.2f},      {ID_MENU_HELP, L"Help", 120, 0.2f},
    {ID_MENU_ABOUT, L"About", 160, 0.2f},       {ID_MENU_EXIT, L"Exit", 220, 0.4f},
};

constexpr MenuRow kLevelMenu[] = {
    {ID_LEVEL_EASY, L"Easy", 0, 0.0f},
    {ID_LEVEL_MIDDLING, L"Middling", 40, 0.1f},
    {ID_LEVEL_DIFFICULT, L"Difficult", 80, 0.2f},
    {ID_LEVEL_BACK, L"Back", 120, 0.4f},
};

// After a resize the main menu stands in even steps of 40, Exit included.
constexpr int kRepositionStep = 40;

constexpr DWORD kMainLeaveSleep = 50;
constexpr DWORD kLevelLeaveSleep = 100;

struct Anchors {
  float centreX;
  float topLine;
};

Anchors AnchorsOf(const RECT& rc) {
  return {static_cast<float>((rc.right - rc.left) / 2), static_cast<float>(rc.bottom / 3)};
}

template <std::size_t N>
void BuildMenu(hgeGUI* gui, CBitmapFont* font, const RECT* rc, HEFFECT snd, const MenuRow (&rows)[N]) {
  if (gui == nullptr || rc == nullptr) return;
  const Anchors a = AnchorsOf(*rc);
  for (const MenuRow& row : rows) {
    gui->AddCtrl(new hgeGUIMenuItem(row.id, font, snd, a.centreX, a.topLine + static_cast<float>(row.step),
                                    row.delay, row.title));
  }
  // A new menu opens with no control focused: the first Up or Down key, or the mouse entering
  // an item, gives the focus.
  gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
  gui->Enter();
}

void MoveItem(hgeGUI* gui, int id, float x, float y) {
  if (auto* item = dynamic_cast<hgeGUIMenuItem*>(gui->GetCtrl(id))) item->SetPos(x, y);
}

template <std::size_t N>
void LeaveMenu(hgeGUI* gui, const MenuRow (&rows)[N], DWORD sleep) {
  if (gui == nullptr) return;
  for (const MenuRow& row : rows) {
    if (hgeGUIObject* item = gui->GetCtrl(row.id)) item->Leave();
    Sleep(sleep);
  }
  for (const MenuRow& row : rows) gui->DelCtrl(row.id);
}

}  // namespace

void CLinkGame::BuildMainMenu(const RECT* rc, HEFFECT snd) { BuildMenu(m_pGUI, m_pFntMenu, rc, snd, kMainMenu); }

void CLinkGame::BuildLevelMenu(const RECT* rc, HEFFECT snd) { BuildMenu(m_pGUI, m_pFntMenu, rc, snd, kLevelMenu); }

void CLinkGame::RepositionMainMenu(const RECT& rc) {
  if (m_pGUI == nullptr) return;
  const Anchors a = AnchorsOf(rc);
  int step = 0;
  for (const MenuRow& row : kMainMenu) {
    MoveItem(m_pGUI, row.id, a.centreX, a.topLine + static_cast<float>(step));
    step += kRepositionStep;
  }
}

void CLinkGame::RepositionLevelMenu(const RECT& rc) {
  if (m_pGUI == nullptr) return;
  // The level items go where the build puts them.
  const Anchors a = AnchorsOf(rc);
  for (const MenuRow& row : kLevelMenu) MoveItem(m_pGUI, row.id, a.centreX, a.topLine + static_cast<float>(row.step));
}

void CLinkGame::RepositionToolbar(const RECT& rc) {
  if (m_pGUI == nullptr) return;
  struct Place {
    int id;
    int left, top, right, bottom;  // left and right counted back from the client's right edge
  };
  static constexpr Place kToolbar[] = {
      {ID_BTN_START, 370, 5, 270, 39}, {ID_BTN_PAUSE, 370, 5, 270, 39}, {ID_BTN_HINT, 260, 5, 160, 39},
      {ID_BTN_RESORT, 150, 5, 50, 39}, {ID_BTN_BACK, 40, 6, 8, 38},
  };
  const int right = static_cast<int>(rc.right);
  const int bottom = static_cast<int>(rc.bottom);
  for (const Place& p : kToolbar) {
    if (hgeGUIObject* ctrl = m_pGUI->GetCtrl(p.id)) {
      ctrl->rect.Set(static_cast<float>(right - p.left), static_cast<float>(p.top), static_cast<float>(right - p.right),
                     static_cast<float>(p.bottom));
    }
  }
  if (auto* music = dynamic_cast<CElemButton*>(m_pGUI->GetCtrl(ID_TOGGLE_MUSIC))) music->SetPos(right - 42, bottom - 42);
  if (auto* sound = dynamic_cast<CElemButton*>(m_pGUI->GetCtrl(ID_TOGGLE_SOUND))) sound->SetPos(right - 84, bottom - 42);
}

void CLinkGame::LeaveMainMenu() { LeaveMenu(m_pGUI, kMainMenu, kMainLeaveSleep); }

void CLinkGame::LeaveLevelMenu() { LeaveMenu(m_pGUI, kLevelMenu, kLevelLeaveSleep); }
