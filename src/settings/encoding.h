// The settings file's own encoding, kept across a rewrite: pure logic, no
// Windows.
//
// The store works on the ANSI bytes the program holds (settings/store.h). A
// file saved as "Unicode" (UTF-16 LE with its byte-order mark) or as UTF-8
// with its mark is turned into those bytes where it is read, and the store's
// text back into the file's encoding where it is replaced. A line whose text
// the code page cannot hold is written back as its own bytes while the store
// leaves it unchanged, and an entry's value keeps its own bytes when only its
// key changes (a reorder renumbers the keys), so nothing the program did not
// change is lost to the conversion.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// UTF-16 code units: wchar_t where it is 16 bits wide (Windows, whose own
// wide strings these then are), char16_t elsewhere.
using WideChar = std::conditional_t<sizeof(wchar_t) == 2, wchar_t, char16_t>;
using WideString = std::basic_string<WideChar>;
using WideView = std::basic_string_view<WideChar>;

enum class TextEncoding { Ansi, Utf8, Utf16Le };

// The code page's conversions, as the system makes them.
struct AnsiCodec {
    // ANSI bytes as UTF-16
    WideString (*ToWide)(std::string_view ansi);
    // UTF-16 as ANSI bytes, a character the code page lacks as its default
    // character; false when there was such a character
    bool (*FromWide)(WideView wide, std::string &ansi);
};

// A line put back by its own bytes (one the code page could not hold, or one
// that reads as the same ANSI text as such a line): the ANSI bytes that stand
// for it in the store's text and its own bytes in the file's encoding, line
// end excluded, also split at its first "=" (value: npos when it has none).
struct KeptLine {
    std::string ansi, raw;
    size_t ansiValue = std::string::npos, rawValue = std::string::npos;
};

struct SettingsText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::string ansi;             // the text for the store
    std::vector<KeptLine> kept;   // the lines the conversion could not hold
    std::string trailer;          // an odd last byte of a UTF-16 file, kept
};

// The file's bytes as the store reads them; a file without a byte-order mark
// is ANSI and its bytes are the text unchanged.
SettingsText DecodeSettings(std::string_view bytes, const AnsiCodec &codec);
// The store's text (lines ending in CR LF) in the encoding the file was read
// in; an ANSI file's text unchanged.
std::string EncodeSettings(std::string_view ansi, const SettingsText &read, const AnsiCodec &codec);

// UTF-8 as UTF-16; false for bytes that are no UTF-8, each of which then
// stands for U+FFFD.
bool Utf8ToUtf16(std::string_view utf8, WideString &out);
std::string Utf16ToUtf8(WideView wide);
