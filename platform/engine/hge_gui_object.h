// The base of every control that an hgeGUI holds. The GUI calls the virtual operations; a
// control overrides those it needs. Every control takes its own engine reference and gives it
// back in the destructor.
#pragma once

#include "engine/helper_engine.h"
#include "engine/hge.h"
#include "engine/hge_rect.h"

class hgeGUI;

class hgeGUIObject {
 public:
  hgeGUIObject() {
    engine_helpers::TakeEngineInto(hge);
    color = 0xFFFFFFFF;
  }
  hgeGUIObject(const hgeGUIObject&) = delete;
  hgeGUIObject& operator=(const hgeGUIObject&) = delete;

  // The virtual operations, in this order.
  virtual ~hgeGUIObject() {
    if (hge) hge->Release();
  }
  virtual void Render() = 0;
  // Once per frame, dt seconds after the last one.
  virtual void Update(float dt) { (void)dt; }
  // The GUI is entered or left; the control may animate until IsDone.
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual bool IsDone() { return true; }
  virtual void Focus(bool bFocused) { (void)bFocused; }
  virtual void MouseOver(bool bOver) { (void)bOver; }
  // The results below: true makes the GUI report the control's id.
  // The cursor relative to the control's top-left corner.
  virtual bool MouseMove(float x, float y) {
    (void)x;
    (void)y;
    return false;
  }
  virtual bool MouseLButton(bool bDown) {
    (void)bDown;
    return false;
  }
  virtual bool MouseRButton(bool bDown) {
    (void)bDown;
    return false;
  }
  virtual bool MouseWheel(int nNotches) {
    (void)nNotches;
    return false;
  }
  virtual bool KeyClick(int key, int chr) {
    (void)key;
    (void)chr;
    return false;
  }
  virtual void SetColor(DWORD _color) { color = _color; }

  int id = 0;
  bool bStatic = false;   // never takes the focus
  bool bVisible = true;   // drawn
  bool bEnabled = true;   // takes the mouse and the focus
  hgeRect rect;           // the area the mouse finds it in
  DWORD color;
  hgeGUI* gui = nullptr;  // the GUI that holds it
  hgeGUIObject* next = nullptr;
  hgeGUIObject* prev = nullptr;

 protected:
  static inline HGE* hge = nullptr;
};
