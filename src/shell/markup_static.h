// CMarkupStatic: a static control that would show a markup element through the toolkit's
// markup host. Nothing gives it an element or a window, so it paints nothing.
#pragma once

#include "framework/framework.h"

class CXTPMarkupUIElement;

class CMarkupStatic : public CStatic, public CXTPMarkupContext {
 public:
  CMarkupStatic() = default;
  ~CMarkupStatic() override = default;

  CXTPMarkupUIElement* m_pUIElement = nullptr;
};
