// Text comparisons the pure logic shares. Pure, no Windows.
#pragma once
#include <string_view>

// True when a and b are the same bytes but for the case of the ASCII letters A
// to Z: how the settings file's section and key names, the key settings' words
// and the file names the launcher looks for (explorer.exe, .lnk) compare. The
// comparison goes byte by byte; bytes of 0x80 and up compare as they are.
inline bool SameAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}
