// The button edit dialog: change a launcher button's title and command line,
// or delete the button. Every change is stored at once; only its three
// buttons close it (Escape is ignored, Enter is OK).
#include "platform/platform.h"
#include "resource.h"

#include <vector>

void ShowBtnDialog(HWND btn)
{
    DialogBoxParamA(hInst, "BTNCHGDLG", hMainWnd, BtnDialogProc, (LPARAM)btn);
}

static void OnInitDialog(HWND dlg, HWND btn)
{
    hEditBtn = btn;
    char buf[152];
    GetWindowTextA(btn, buf, 100);
    SetDlgItemTextA(dlg, IDC_BTN_TITLE, buf);
    SetDlgItemTextA(dlg, IDC_BTN_CMD, ReadBtnCommand(btn).c_str());
    SetFocus(GetDlgItem(dlg, IDC_BTN_TITLE));
}

static void OnOk(HWND dlg)
{
    char buf[152];
    GetDlgItemTextA(dlg, IDC_BTN_TITLE, buf, 100);
    SetWindowTextA(hEditBtn, buf);
    GetDlgItemTextA(dlg, IDC_BTN_CMD, buf, 150);
    WriteBtnCommand(hEditBtn, buf);
    IniProc(INI_SAVEALL, nullptr);
    InvalidateRect(hEditBtn, nullptr, FALSE);
    UpdateWindow(hEditBtn);
    EndDialog(dlg, 0);
}

// Removes the button's entry and the button; the rest close up and the
// window shrinks by a row while a button is left.
static void OnDelete(HWND dlg)
{
    std::string command = ReadBtnCommand(hEditBtn);
    std::vector<char> text(command.begin(), command.end());
    text.push_back('\0');
    IniProc(INI_DELETE, text.data());
    DestroyWindow(hEditBtn);
    nBtnCount--;
    LayoutButtons(false);
    if (nBtnCount >= 1)
        ApplyWindowSizeRule(nBtnCount);
    EndDialog(dlg, 0);
}

ZV_EXPORT INT_PTR CALLBACK BtnDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog(dlg, (HWND)lParam);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_BTN_OK:
            OnOk(dlg);
            break;
        case IDC_BTN_CANCEL:
            EndDialog(dlg, 0);
            break;
        case IDC_BTN_DELETE:
            OnDelete(dlg);
            break;
        }
        return FALSE;
    }
    return FALSE;
}
