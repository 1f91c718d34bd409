// profread: what the system's own profile functions read from an INI file,
// printed as UTF-8 (one line per item), so that a test can compare it with
// what the program wrote.
//   profread FILE SECTION        the section's key names, one a line
//   profread FILE SECTION KEY    the key's value ("ERROR" when it is missing)
// The wide functions are used, so the text does not pass the ANSI code page.
#include <windows.h>

#include <stdio.h>

#include <string>

static std::wstring Wide(const char *s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, s, -1, &w[0], n);
    w.resize(wcslen(w.c_str()));
    return w;
}

static void PrintUtf8(const wchar_t *text, int len)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text, len, nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, len, &s[0], n, nullptr, nullptr);
    fwrite(s.data(), 1, s.size(), stdout);
    fputc('\n', stdout);
}

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    std::wstring file = Wide(argv[1]), section = Wide(argv[2]);
    static wchar_t buf[65536];
    if (argc == 4) {
        DWORD n = GetPrivateProfileStringW(section.c_str(), Wide(argv[3]).c_str(), L"ERROR", buf, 65536,
                                           file.c_str());
        PrintUtf8(buf, (int)n);
        return 0;
    }
    DWORD n = GetPrivateProfileStringW(section.c_str(), nullptr, L"", buf, 65536, file.c_str());
    for (DWORD i = 0; i < n;) {
        int len = (int)wcslen(buf + i);
        PrintUtf8(buf + i, len);
        i += len + 1;
    }
    return 0;
}
