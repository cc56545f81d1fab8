/*
 * Defines the message map that routes WM_RECORD to TestDialog::OnRecord.
 */
#include "dialog_support.h"

namespace dialog_test {

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_MESSAGE(WM_RECORD, TestDialog::OnRecord)
END_MESSAGE_MAP()

}  // namespace dialog_test
