// CXTPButton: the themed push button; it draws as the framework's flat push button does.
#pragma once

#include "framework/button.h"

class CXTPButton : public CButton {};

