// The settings file's encoding over any bytes: a file with or without a mark
// of UTF-16 LE or UTF-8, lines of any bytes (halves of characters, lone
// surrogates, CR and LF inside characters), with a code page of one or two
// bytes per character standing in for the system's.
//   What a call reads and writes back unchanged reads again as the same text,
//   and a second write gives the same bytes.
//   A file whose lines all end in CR LF is written back byte for byte when
//   nothing changed (an odd last byte of a UTF-16 file included).
//   An ANSI file's text is its bytes.
#include "settings/encoding.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>

namespace {

// A code page like Shift-JIS in shape: 0x81 to 0x9F followed by 0x40 to 0xFC
// are one character, standing for U+4E00 and on; any other byte is itself (a
// lead byte without its second byte too, which the code page then cannot
// give back).
constexpr unsigned kTrails = 0xFC - 0x40 + 1;

std::u16string ToWide(std::string_view ansi)
{
    std::u16string w;
    for (size_t i = 0; i < ansi.size(); i++) {
        unsigned b = static_cast<unsigned char>(ansi[i]);
        unsigned t = i + 1 < ansi.size() ? static_cast<unsigned char>(ansi[i + 1]) : 0;
        if (b >= 0x81 && b <= 0x9F && t >= 0x40 && t <= 0xFC) {
            w.push_back(static_cast<char16_t>(0x4E00 + (b - 0x81) * kTrails + (t - 0x40)));
            i++;
        } else {
            w.push_back(static_cast<char16_t>(b));
        }
    }
    return w;
}

bool FromWide(std::u16string_view wide, std::string &ansi)
{
    ansi.clear();
    bool whole = true;
    for (char16_t c : wide) {
        if (c < 0x81 || (c >= 0xA0 && c <= 0xFF)) {
            ansi.push_back(static_cast<char>(c));
        } else if (c >= 0x4E00 && c < 0x4E00 + 31 * kTrails) {
            ansi.push_back(static_cast<char>(0x81 + (c - 0x4E00) / kTrails));
            ansi.push_back(static_cast<char>(0x40 + (c - 0x4E00) % kTrails));
        } else {
            ansi.push_back('?');
            whole = false;
        }
    }
    return whole;
}

const AnsiCodec kCodec = {ToWide, FromWide};

bool LinesEndInCrLf(std::string_view ansi)
{
    for (size_t i = 0; i < ansi.size(); i++) {
        if (ansi[i] == '\r' && (i + 1 >= ansi.size() || ansi[i + 1] != '\n'))
            return false;
        if (ansi[i] == '\n' && (i == 0 || ansi[i - 1] != '\r'))
            return false;
    }
    return ansi.empty() || (ansi.size() >= 2 && ansi.substr(ansi.size() - 2) == "\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const SettingsText read = DecodeSettings(bytes, kCodec);
    if (read.encoding == TextEncoding::Ansi)
        FUZZ_CHECK(read.ansi == bytes);

    const std::string written = EncodeSettings(read.ansi, read, kCodec);
    const SettingsText again = DecodeSettings(written, kCodec);
    FUZZ_CHECK(again.encoding == read.encoding);
    FUZZ_CHECK(again.ansi == read.ansi);
    FUZZ_CHECK(EncodeSettings(again.ansi, again, kCodec) == written);
    if (LinesEndInCrLf(read.ansi))
        FUZZ_CHECK(written == bytes);
    return 0;
}
