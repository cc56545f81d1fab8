/*
 * Owns its controls in a doubly linked list and, on each Update, reads the input once, updates the
 * controls and then passes on key and mouse events. List order is drawing order, and the mouse
 * search runs backwards so that it meets the topmost control first. ctrlLock, ctrlFocus and
 * ctrlOver point into the list and own nothing, so they are cleared before a control is deleted.
 * Update returns the id of a control whose handler answered true, 0 for none, or -1 once leaving
 * is done.
 */
#include "engine/hge_gui.h"

#include "engine/helper_engine.h"

HGE* hgeGUI::hge = nullptr;

namespace {

bool CanTakeFocus(const hgeGUIObject* ctrl) { return !ctrl->bStatic && ctrl->bVisible && ctrl->bEnabled; }

}  // namespace

hgeGUI::hgeGUI() { engine_helpers::TakeEngineInto(hge); }

hgeGUI::~hgeGUI() {
  hgeGUIObject* ctrl = ctrls;
  // The list and the state pointers are emptied first, so a control's destructor that asks the GUI
  // finds no half-deleted neighbours.
  ctrls = nullptr;
  ForgetState();
  while (ctrl) {
    hgeGUIObject* following = ctrl->next;
    delete ctrl;
    ctrl = following;
  }
  // Gives back the reference taken by the constructor, after the controls are gone, as their
  // destructors may still need the engine.
  if (hge) hge->Release();
}

void hgeGUI::AddCtrl(hgeGUIObject* ctrl) {
  if (!ctrl) return;
  // The GUI deletes the control from now on. Its links are overwritten here, so it must not be in
  // a list already.
  ctrl->gui = this;
  ctrl->next = nullptr;
  ctrl->prev = Last();
  if (ctrl->prev)
    ctrl->prev->next = ctrl;
  else
    ctrls = ctrl;
}

void hgeGUI::DelCtrl(int id) {
  // Done before the search, so lock, focus and hover are lost even when no control has this id.
  ForgetState();
  hgeGUIObject* ctrl = GetCtrl(id);
  if (!ctrl) return;
  if (ctrl->prev)
    ctrl->prev->next = ctrl->next;
  else
    ctrls = ctrl->next;
  if (ctrl->next) ctrl->next->prev = ctrl->prev;
  delete ctrl;
}

// With duplicate ids the one added first is found.
hgeGUIObject* hgeGUI::GetCtrl(int id) const {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next)
    if (ctrl->id == id) return ctrl;
  return nullptr;
}

hgeGUIObject* hgeGUI::Last() const {
  hgeGUIObject* ctrl = ctrls;
  while (ctrl && ctrl->next) ctrl = ctrl->next;
  return ctrl;
}

void hgeGUI::ForgetState() {
  ctrlLock = nullptr;
  ctrlFocus = nullptr;
  ctrlOver = nullptr;
}

void hgeGUI::MoveCtrl(int id, float x, float y) {
  hgeGUIObject* ctrl = GetCtrl(id);
  if (!ctrl) return;
  // The far corner comes first because it needs the old near corner: a control from 10 to 30 moved
  // to 50 gets x2 = 70, then x1 = 50.
  ctrl->rect.x2 = x + (ctrl->rect.x2 - ctrl->rect.x1);
  ctrl->rect.y2 = y + (ctrl->rect.y2 - ctrl->rect.y1);
  ctrl->rect.x1 = x;
  ctrl->rect.y1 = y;
}

void hgeGUI::ShowCtrl(int id, bool bVisible) {
  if (hgeGUIObject* ctrl = GetCtrl(id)) ctrl->bVisible = bVisible;
  ForgetState();
}

void hgeGUI::EnableCtrl(int id, bool bEnabled) {
  if (hgeGUIObject* ctrl = GetCtrl(id)) ctrl->bEnabled = bEnabled;
  ForgetState();
}

void hgeGUI::SetColor(DWORD color) {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) ctrl->SetColor(color);
}

void hgeGUI::SetFocus(int id) {
  hgeGUIObject* target = GetCtrl(id);
  // An id that no control has gives a null target, which takes the focus away from the present
  // control.
  if (target == ctrlFocus) return;
  if (target && !CanTakeFocus(target)) return;
  hgeGUIObject* old = ctrlFocus;
  // Set before the two calls, so a handler that asks GetFocus gets the new control.
  ctrlFocus = target;
  if (old) old->Focus(false);
  if (target) target->Focus(true);
}

int hgeGUI::GetFocus() const { return ctrlFocus ? ctrlFocus->id : 0; }

void hgeGUI::Enter() {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) ctrl->Enter();
  phase = kEntering;
}

void hgeGUI::Leave() {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) ctrl->Leave();
  phase = kLeaving;
}

void hgeGUI::Reset() {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) ctrl->Reset();
  ForgetState();
}

void hgeGUI::Move(float dx, float dy) {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) {
    ctrl->rect.x1 += dx;
    ctrl->rect.y1 += dy;
    ctrl->rect.x2 += dx;
    ctrl->rect.y2 += dy;
  }
}

hgeGUIObject* hgeGUI::NextFocusable(hgeGUIObject* from, bool forward) const {
  const bool cycled = (navmode & HGEGUI_CYCLED) != 0;
  hgeGUIObject* ctrl = from;
  if (!ctrl) {
    // Nothing focused yet: the first control of the direction is a candidate too.
    ctrl = forward ? ctrls : Last();
    if (!ctrl) return nullptr;
    if (CanTakeFocus(ctrl)) return ctrl;
  }
  // Coming back to this control ends a cycled walk; without it, a list with no other focusable
  // control would loop for ever.
  hgeGUIObject* const start = ctrl;
  for (;;) {
    ctrl = forward ? ctrl->next : ctrl->prev;
    if (!ctrl) {
      if (!cycled) return nullptr;
      ctrl = forward ? ctrls : Last();
    }
    if (ctrl == start) return nullptr;
    if (CanTakeFocus(ctrl)) return ctrl;
  }
}

bool hgeGUI::ProcessCtrl(hgeGUIObject* ctrl) {
  bool result = false;
  if (bLPressed) {
    ctrlLock = ctrl;
    SetFocus(ctrl->id);
    // The handler stands left of || so that it runs whatever result already holds; the other way
    // round, an earlier true would skip it.
    result = ctrl->MouseLButton(true) || result;
  }
  if (bRPressed) {
    ctrlLock = ctrl;
    SetFocus(ctrl->id);
    result = ctrl->MouseRButton(true) || result;
  }
  if (bLReleased) result = ctrl->MouseLButton(false) || result;
  if (bRReleased) result = ctrl->MouseRButton(false) || result;
  if (nWheel) result = ctrl->MouseWheel(nWheel) || result;
  // Sent on every pass, even when the mouse stands still, with the position counted from the
  // control's top-left corner: cursor 120 over a control at 100 gives 20.
  result = ctrl->MouseMove(mx - ctrl->rect.x1, my - ctrl->rect.y1) || result;
  return result;
}

int hgeGUI::Update(float dt) {
  if (!hge) return 0;
  hge->Input_GetMousePos(&mx, &my);
  bLPressed = hge->Input_KeyDown(HGEK_LBUTTON);
  bLReleased = hge->Input_KeyUp(HGEK_LBUTTON);
  bRPressed = hge->Input_KeyDown(HGEK_RBUTTON);
  bRReleased = hge->Input_KeyUp(HGEK_RBUTTON);
  nWheel = hge->Input_GetMouseWheel();

  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next) ctrl->Update(dt);

  // While controls enter or leave, nothing but their updates happens.
  if (phase != kNone) {
    for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next)
      if (!ctrl->IsDone()) return 0;
    const bool left = phase == kLeaving;
    // Cleared before returning, so the -1 is given once and the next Update handles input again.
    phase = kNone;
    if (left) return -1;
  }

  // Keys: one per frame, either moving the focus or going to the focused control.
  const int key = hge->Input_GetKey();
  const bool back = ((navmode & HGEGUI_LEFTRIGHT) && key == HGEK_LEFT) || ((navmode & HGEGUI_UPDOWN) && key == HGEK_UP);
  const bool ahead =
      ((navmode & HGEGUI_LEFTRIGHT) && key == HGEK_RIGHT) || ((navmode & HGEGUI_UPDOWN) && key == HGEK_DOWN);
  if (back || ahead) {
    if (hgeGUIObject* target = NextFocusable(ctrlFocus, ahead)) {
      hgeGUIObject* old = ctrlFocus;
      // Set by pointer and not through SetFocus, which would pick the first of several controls
      // sharing an id.
      ctrlFocus = target;
      if (old) old->Focus(false);
      target->Focus(true);
    }
  } else if (ctrlFocus && key != 0 && key != HGEK_LBUTTON && key != HGEK_RBUTTON) {
    hgeGUIObject* focused = ctrlFocus;
    // A key that the control answers with true ends the update here, so the mouse is not handled
    // in that frame.
    if (focused->KeyClick(key, hge->Input_GetChar())) return focused->id;
  }

  // Mouse: a control that took a press keeps the mouse until both buttons are up.
  if (ctrlLock) {
    hgeGUIObject* ctrl = ctrlLock;
    // The lock is dropped before the events are passed on, but the control still gets this frame's
    // release, even with the cursor outside it.
    if (!hge->Input_GetKeyState(HGEK_LBUTTON) && !hge->Input_GetKeyState(HGEK_RBUTTON)) ctrlLock = nullptr;
    return ProcessCtrl(ctrl) ? ctrl->id : 0;
  }

  // Otherwise the topmost (last added) enabled control under the cursor.
  for (hgeGUIObject* ctrl = Last(); ctrl; ctrl = ctrl->prev) {
    if (!ctrl->bEnabled || !ctrl->rect.TestPoint(mx, my)) continue;
    if (ctrlOver != ctrl) {
      hgeGUIObject* old = ctrlOver;
      // Stored before the calls, so that old hears of the leave and ctrl of the entry once per
      // change, not every frame.
      ctrlOver = ctrl;
      if (old) old->MouseOver(false);
      ctrl->MouseOver(true);
    }
    // The search ends at the first hit, so controls beneath it get no mouse events even when it
    // answers false.
    return ProcessCtrl(ctrl) ? ctrl->id : 0;
  }
  if (ctrlOver) {
    hgeGUIObject* old = ctrlOver;
    ctrlOver = nullptr;
    old->MouseOver(false);
  }
  return 0;
}

void hgeGUI::Render() {
  for (hgeGUIObject* ctrl = ctrls; ctrl; ctrl = ctrl->next)
    if (ctrl->bVisible) ctrl->Render();
  // Drawn after the controls, so it lies on top, at the position read by the last Update.
  if (sprCursor && hge && hge->Input_IsMouseOver()) sprCursor->Render(mx, my);
}
