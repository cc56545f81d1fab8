// The application object: sets the platform facilities up, runs the main dialog modally and
// shuts the facilities down when it has ended. The program has no message loop of its own.
#pragma once

#include "framework/framework.h"

class CTanduSingleAppApp : public CWinApp {
 public:
  CTanduSingleAppApp();

  // Runs the main dialog; FALSE, so that the program ends with it.
  BOOL InitInstance() override;
  int ExitInstance() override;

  ULONG_PTR m_gdiplusToken = 0;

  DECLARE_MESSAGE_MAP()
};
