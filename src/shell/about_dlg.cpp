/*
 * Runs the About box: the data exchange ties the template's items to member controls, OnInitDialog
 * then styles them and gives the links their targets, and each paint decodes the logo afresh from
 * its PNG resource. The controls have windows only once the base OnInitDialog has run the
 * exchange, so the styling follows it.
 */
#include "shell/about_dlg.h"

#include <cstring>

#include "framework/gdiplus.h"
#include "framework/global_memory.h"
#include "framework/hglobal_stream.h"
#include "res/program_resources.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT_DIALOG, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_ABOUT_PRODUCT, m_stcProduct);
  DDX_Control(pDX, IDC_ABOUT_RIGHTS, m_stcRights);
  DDX_Control(pDX, IDC_ABOUT_RESERVED, m_stcReserved);
  DDX_Control(pDX, IDC_ABOUT_HOMEPAGE, m_lnkHomePage);
  DDX_Control(pDX, IDC_ABOUT_EMAIL, m_lnkEmail);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_stcProduct.SetBold(TRUE);

  // The middle argument is the visited colour: blue keeps an opened link from changing to the
  // visited purple. The other two hand back the current colours.
  m_lnkHomePage.SetColors(m_lnkHomePage.m_crLink, RGB(0, 0, 255), m_lnkHomePage.m_crHover);
  m_lnkHomePage.EnableTooltip(FALSE);
  m_lnkHomePage.SetNotifyParent(TRUE);
  m_lnkHomePage.SetURL(kHomePageUrl);

  m_lnkEmail.SetColors(m_lnkEmail.m_crLink, RGB(0, 0, 255), m_lnkEmail.m_crHover);
  m_lnkEmail.EnableTooltip(FALSE);
  m_lnkEmail.SetNotifyParent(TRUE);
  // Only the target changes; the label keeps the template's text.
  m_lnkEmail.SetURL(CString(L"mailto:") + kContactEmail);
  return TRUE;
}

void CAboutDlg::OnPaint() {
  // Constructed before any early return, since it validates the update region; without it Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  Gdiplus::Graphics graphics(dc.GetSafeHdc());

  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDB_ABOUT_LOGO), L"PNG");
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(module, found) : 0;
  if (!bytes || size == 0) return;

  // The stream needs a movable global block, which resource memory is not, so the bytes are copied
  // into one.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return;
  if (void* copy = GlobalLock(block)) {
    std::memcpy(copy, bytes, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // FALSE leaves the block to this function. It must outlive the image, which may read from the
    // stream until deleted, so it is freed last.
    if (CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK && stream) {
      Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
      stream->Release();
      if (image) {
        // FromStream can return an object even for data it cannot decode; the status tells.
        if (image->GetLastStatus() == Gdiplus::Ok) graphics.DrawImage(image, 30, 30, 210, 60);
        delete image;
      }
    }
  }
  GlobalFree(block);
}
