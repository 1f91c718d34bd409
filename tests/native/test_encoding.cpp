// The settings file's encoding at the edge where it is read and replaced:
// UTF-16 LE and UTF-8 with their marks become the store's ANSI text and go
// back as they came; an ANSI file passes unchanged.
#include "settings/encoding.h"
#include "settings/store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A code page of one byte per character standing in for the system's: the
// bytes 0 to 0xFF are U+0000 to U+00FF (Latin-1); any other character is
// written as '?'.
std::u16string Latin1ToWide(std::string_view ansi)
{
    std::u16string w;
    for (char c : ansi)
        w.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return w;
}

bool WideToLatin1(std::u16string_view wide, std::string &ansi)
{
    ansi.clear();
    bool whole = true;
    for (char16_t c : wide) {
        whole = whole && c <= 0xFF;
        ansi.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return whole;
}

const AnsiCodec kLatin1 = {Latin1ToWide, WideToLatin1};

std::string Utf16Le(std::u16string_view text, bool mark = true)
{
    std::string out = mark ? "\xFF\xFE" : "";
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// What the program does to a file in one call: read, change the store,
// write back.
template <typename Change>
std::string Rewrite(const std::string &file, Change change)
{
    SettingsText t = DecodeSettings(file, kLatin1);
    IniStore store = ParseIni(t.ansi);
    change(store);
    return EncodeSettings(SerializeIni(store), t, kLatin1);
}

TEST(SettingsEncoding, TheMarkNamesTheEncoding) {
    struct Case { const char *what; std::string file; TextEncoding encoding; std::string ansi; };
    const std::vector<Case> cases = {
        {"ANSI as it is", "[Set Pos]\r\nPOS=1,2\r\n\xE9", TextEncoding::Ansi, "[Set Pos]\r\nPOS=1,2\r\n\xE9"},
        {"UTF-16 LE", Utf16Le(u"[Set Pos]\r\nPOS=1,2\r\n\u00E9"), TextEncoding::Utf16Le,
         "[Set Pos]\r\nPOS=1,2\r\n\xE9"},
        {"UTF-8", "\xEF\xBB\xBF[A]\nx=\xC3\xA9\n", TextEncoding::Utf8, "[A]\nx=\xE9\n"},
        {"UTF-16 without a mark is taken for ANSI", Utf16Le(u"[A]", false), TextEncoding::Ansi,
         std::string("[\0A\0]\0", 6)},
        {"a mark alone", "\xFF\xFE", TextEncoding::Utf16Le, ""},
        {"lone CR and LF as line ends", Utf16Le(u"[A]\rx=1\ny=2"), TextEncoding::Utf16Le, "[A]\rx=1\ny=2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsText t = DecodeSettings(c.file, kLatin1);
        EXPECT_EQ(t.encoding, c.encoding);
        EXPECT_EQ(t.ansi, c.ansi);
    }
}

// CR and LF bytes inside UTF-16 characters (U+0D0A, U+0A0D) are no line
// ends: only the characters CR and LF are.
TEST(SettingsEncoding, Utf16LinesEndOnlyAtTheCharacters) {
    std::u16string text = u"[Set Icon]\r\nICON1=C:\\\u0D0A\u0A0D.exe\r\n";
    SettingsText t = DecodeSettings(Utf16Le(text), kLatin1);
    IniStore store = ParseIni(t.ansi);
    EXPECT_EQ(IniEntriesOfEveryCopy(store, kIconSection).size(), 1u);
    EXPECT_EQ(Rewrite(Utf16Le(text), [](IniStore &) {}), Utf16Le(text));
}

// A change goes back in the file's encoding; what it did not touch keeps its
// bytes, also the lines the code page cannot hold.
TEST(SettingsEncoding, WrittenBackAsItCame) {
    const std::u16string before =
        u"; \u30E1\u30E2 \U0001F600\r\n[Set Icon]\r\nICON1=C:\\\u00E9.exe,\u00E9\r\nICON2=C:\\\u30E1\u30E2.exe,\u30E1"
        u"\r\n[Set Pos]\r\nPOS=1,2\r\n";
    const std::u16string after =
        u"; \u30E1\u30E2 \U0001F600\r\n[Set Icon]\r\nICON1=C:\\\u00E9.exe,\u00E9\r\nICON2=C:\\\u30E1\u30E2.exe,\u30E1"
        u"\r\n[Set Pos]\r\nPOS=-4,300\r\n";
    auto writePos = [](IniStore &s) { IniSet(s, kPosSection, kPosKey, FormatPos(-4, 300)); };
    EXPECT_EQ(Rewrite(Utf16Le(before), writePos), Utf16Le(after));

    std::string utf8Before = "\xEF\xBB\xBF" + Utf16ToUtf8(before), utf8After = "\xEF\xBB\xBF" + Utf16ToUtf8(after);
    EXPECT_EQ(Rewrite(utf8Before, writePos), utf8After);
    // Bytes that are no UTF-8 are kept as they are, a line of them alone too.
    EXPECT_EQ(Rewrite("\xEF\xBB\xBF[A]\r\n\xE3\r\n[Set Pos]\r\nPOS=0,0\r\n", writePos),
              "\xEF\xBB\xBF[A]\r\n\xE3\r\n[Set Pos]\r\nPOS=-4,300\r\n");
    EXPECT_EQ(Rewrite("\xEF\xBB\xBF; \xFF\xC0\r\n[Set Pos]\r\nPOS=0,0\r\n", writePos),
              "\xEF\xBB\xBF; \xFF\xC0\r\n[Set Pos]\r\nPOS=-4,300\r\n");
    // An odd last byte of a UTF-16 file stays at its end.
    EXPECT_EQ(Rewrite(Utf16Le(u"[Set Pos]\r\nPOS=0,0\r\n") + "x", writePos),
              Utf16Le(u"[Set Pos]\r\nPOS=-4,300\r\n") + "x");
}

// A line that reads as the same ANSI text as one the code page cannot hold
// ("?" beside an emoji turned into "?") goes back as itself.
TEST(SettingsEncoding, LinesThatReadAlikeGoBackAsThemselves) {
    const std::u16string text = u"[A]\r\n?\r\n\U0001F600\r\nx=?\r\ny=\u30E1\r\n?\r\n[Set Pos]\r\nPOS=0,0\r\n";
    const std::u16string want = u"[A]\r\n?\r\n\U0001F600\r\nx=?\r\ny=\u30E1\r\n?\r\n[Set Pos]\r\nPOS=1,1\r\n";
    auto writePos = [](IniStore &s) { IniSet(s, kPosSection, kPosKey, FormatPos(1, 1)); };
    EXPECT_EQ(Rewrite(Utf16Le(text), writePos), Utf16Le(want));
}

// A reorder renumbers the keys: an entry the code page cannot hold keeps its
// value's own bytes under its new key; new text is converted.
TEST(SettingsEncoding, RenumberedEntriesKeepTheirBytes) {
    const std::u16string before = u"[Set Icon]\r\nICON1=C:\\a.exe,a\r\nICON2=C:\\\u30E1.exe,\u30E1\r\n";
    const std::u16string after =
        u"[Set Icon]\r\nICON1=C:\\\u30E1.exe,\u30E1\r\nICON2=C:\\a.exe,a\r\nICON3=C:\\\u00E9.exe\r\n";
    auto reorder = [](IniStore &s) {
        std::vector<IniEntry> e = IniEntriesOfEveryCopy(s, kIconSection);
        IniReplaceSection(s, kIconSection, {{"ICON1", e[1].value}, {"ICON2", e[0].value}, {"ICON3", "C:\\\xE9.exe"}});
    };
    EXPECT_EQ(Rewrite(Utf16Le(before), reorder), Utf16Le(after));
    EXPECT_EQ(Rewrite("\xEF\xBB\xBF" + Utf16ToUtf8(before), reorder), "\xEF\xBB\xBF" + Utf16ToUtf8(after));
}

// A large file in UTF-16, many lines alike and many the code page cannot hold,
// goes back byte for byte.
TEST(SettingsEncoding, ALargeFileGoesBackWhole) {
    std::u16string text = u"[Set Icon]\r\n";
    for (int k = 0; k < 50000; k++) {
        std::u16string n(u"");
        for (char c : std::to_string(k))
            n.push_back(static_cast<char16_t>(c));
        text += u"ICON" + n + (k % 2 ? u"=C:\\\u30E1" + n + u".exe\r\n" : u"=C:\\a.exe\r\n");
    }
    text += u"[Set Pos]\r\nPOS=0,0\r\n";
    auto writePos = [](IniStore &s) { IniSet(s, kPosSection, kPosKey, FormatPos(1, 1)); };
    std::u16string want = text.substr(0, text.size() - 5) + u"1,1\r\n";
    EXPECT_EQ(Rewrite(Utf16Le(text), writePos), Utf16Le(want));
}

// An ANSI file goes back byte for byte as the store writes it.
TEST(SettingsEncoding, AnsiIsUnchanged) {
    std::string file = "[Set Icon]\r\nICON1=C:\\\x83\x81\x83\x82.exe\r\n";
    SettingsText t = DecodeSettings(file, kLatin1);
    EXPECT_EQ(t.ansi, file);
    EXPECT_EQ(EncodeSettings(file, t, kLatin1), file);
}

TEST(SettingsEncoding, Utf8Conversions) {
    struct Case { std::string utf8; bool valid; std::u16string wide; };
    const std::vector<Case> cases = {
        {"a\xC3\xA9\xE3\x83\xA1\xF0\x9F\x98\x80", true, u"a\u00E9\u30E1\U0001F600"},
        {"\xC0\xAF", false, u"\uFFFD\uFFFD"},                  // overlong
        {"\xE0\x80\xAF", false, u"\uFFFD\uFFFD\uFFFD"},         // overlong
        {"\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD"},         // a surrogate
        {"\xF4\x90\x80\x80x", false, u"\uFFFD\uFFFD\uFFFD\uFFFDx"},  // past U+10FFFF
        {"ab\xE3\x83", false, u"ab\uFFFD\uFFFD"},             // cut short
        {"\x80", false, u"\uFFFD"},
    };
    for (const Case &c : cases) {
        std::u16string w;
        EXPECT_EQ(Utf8ToUtf16(c.utf8, w), c.valid) << c.utf8;
        EXPECT_EQ(w, c.wide) << c.utf8;
        if (c.valid) {
            EXPECT_EQ(Utf16ToUtf8(w), c.utf8);
        }
    }
}

}  // namespace
