// A container of controls (hgeGUIObject) that feeds them the mouse and the keyboard once per
// frame, draws them, and reports the id of the control that signalled activity. The GUI owns
// its controls: it deletes them when they are removed and when it is deleted.
#pragma once

#include "engine/hge.h"
#include "engine/hge_gui_object.h"
#include "engine/hge_sprite.h"

// Keyboard navigation modes, combined with |.
constexpr int HGEGUI_NONAVKEYS = 0;
constexpr int HGEGUI_LEFTRIGHT = 1;  // Left and Right move the focus
constexpr int HGEGUI_UPDOWN = 2;     // Up and Down move the focus
constexpr int HGEGUI_CYCLED = 4;     // the focus wraps at the ends of the list

class hgeGUI {
 public:
  hgeGUI();
  hgeGUI(const hgeGUI&) = delete;
  hgeGUI& operator=(const hgeGUI&) = delete;
  ~hgeGUI();

  // Appends the control at the end of the list; the GUI owns it from now on.
  void AddCtrl(hgeGUIObject* ctrl);
  // Removes and deletes the first control with that id. Whether or not there is one, no control
  // holds the mouse, the focus or the hover afterwards, and none is told.
  void DelCtrl(int id);
  // The first control with that id, or null.
  hgeGUIObject* GetCtrl(int id) const;

  // Puts the control's top-left corner at (x, y), keeping its size.
  void MoveCtrl(int id, float x, float y);
  // Like DelCtrl, these ignore an unknown id and forget the locked, focused and hovered control.
  void ShowCtrl(int id, bool bVisible);
  void EnableCtrl(int id, bool bEnabled);

  void SetNavMode(int mode) { navmode = mode; }
  // Drawn at the mouse while the mouse is over the window; not owned.
  void SetCursor(hgeSprite* spr) { sprCursor = spr; }
  void SetColor(DWORD color);
  // Moves the focus to the control with that id; a static, hidden or disabled one is refused,
  // an unknown id takes the focus away.
  void SetFocus(int id);
  int GetFocus() const;

  // Every control enters (or leaves); Update reports nothing until all are done.
  void Enter();
  void Leave();
  void Reset();
  // Moves every control.
  void Move(float dx, float dy);

  // One frame: updates every control, then hands the keys and the mouse to them. Returns the
  // id of the control that reported activity, 0 when none did, and -1 in the frame in which
  // every control finished leaving.
  int Update(float dt);
  void Render();

 private:
  enum Phase { kNone, kEntering, kLeaving };

  bool ProcessCtrl(hgeGUIObject* ctrl);
  // The next control after (or before) from that may take the focus; null when none.
  hgeGUIObject* NextFocusable(hgeGUIObject* from, bool forward) const;
  hgeGUIObject* Last() const;
  void ForgetState();

  static HGE* hge;

  hgeGUIObject* ctrls = nullptr;
  hgeGUIObject* ctrlLock = nullptr;
  hgeGUIObject* ctrlFocus = nullptr;
  hgeGUIObject* ctrlOver = nullptr;

  int navmode = HGEGUI_NONAVKEYS;
  Phase phase = kNone;

  hgeSprite* sprCursor = nullptr;
  float mx = 0.0f, my = 0.0f;
  int nWheel = 0;
  bool bLPressed = false, bLReleased = false;
  bool bRPressed = false, bRReleased = false;
};
