// ctlpeek: prints the controls of a window of another process as JSON, one
// object a line, for the end-to-end tests: what a user sees in a dialog.
//
//   ctlpeek.exe HWND
//
// For each child of HWND, first child first: "hwnd", "id", "class", "text"
// and "check".  The text is asked of the control itself (WM_GETTEXT), since
// GetWindowText gives only the caption of another process's window and an
// edit control keeps its text to itself.  "check" is BM_GETCHECK's answer for
// a button (0 cleared, 1 ticked, 2 indeterminate), -1 for anything else.
// Texts are UTF-8.  A control that does not answer within a second is listed
// with an empty text.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include <string>

static std::string Utf8(const wchar_t *text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(n - 1);
    return out;
}

// A JSON string literal of UTF-8 bytes.
static std::string Quote(const std::string &s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += (char)c;
        }
    }
    return out + "\"";
}

static std::string ControlText(HWND hwnd)
{
    static wchar_t text[4096];
    text[0] = L'\0';
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, sizeof text / sizeof text[0], (LPARAM)text,
                             SMTO_ABORTIFHUNG, 1000, &got))
        return std::string();
    text[sizeof text / sizeof text[0] - 1] = L'\0';
    return Utf8(text);
}

static int CheckState(HWND hwnd, const wchar_t *cls)
{
    if (_wcsicmp(cls, L"Button") != 0)
        return -1;
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutW(hwnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 1000, &state))
        return -1;
    return (int)state;
}

int main(int argc, char **argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 2) {
        fprintf(stderr, "usage: ctlpeek HWND\n");
        return 2;
    }
    HWND parent = (HWND)(ULONG_PTR)strtoul(argv[1], nullptr, 0);
    if (!IsWindow(parent)) {
        fprintf(stderr, "ctlpeek: no window %s\n", argv[1]);
        return 1;
    }
    for (HWND hwnd = GetWindow(parent, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        wchar_t cls[256] = L"";
        GetClassNameW(hwnd, cls, 256);
        char head[96];
        snprintf(head, sizeof head, "{\"hwnd\": %lu, \"id\": %ld, \"check\": %d, ",
                 (unsigned long)(ULONG_PTR)hwnd, (long)GetWindowLongW(hwnd, GWL_ID),
                 CheckState(hwnd, cls));
        std::string line = std::string(head) + "\"class\": " + Quote(Utf8(cls)) +
                           ", \"text\": " + Quote(ControlText(hwnd)) + "}\n";
        fwrite(line.data(), 1, line.size(), stdout);
    }
    fflush(stdout);
    return 0;
}
