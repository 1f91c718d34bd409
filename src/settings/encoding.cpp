// The settings file's own encoding, kept across a rewrite.
//
// Start at DecodeSettings: the byte-order mark names the encoding; the text
// is cut into lines at CR LF, LF or a lone CR, as the store cuts it, and each
// line is converted on its own, so that a line the code page cannot hold is
// known by the bytes that stand for it. EncodeSettings cuts the store's text
// the same way and puts each line back.
#include "settings/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";

// The body of a UTF-16 LE file as its code units; unit i is bytes 2i, 2i + 1.
WideString Utf16LeUnits(std::string_view body)
{
    WideString text;
    for (size_t i = 0; i + 1 < body.size(); i += 2)
        text.push_back(static_cast<WideChar>(static_cast<unsigned char>(body[i]) |
                                             static_cast<unsigned char>(body[i + 1]) << 8));
    return text;
}

void PutUtf16Le(WideView wide, std::string &out)
{
    for (WideChar c : wide) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
}

// The text in the file's encoding.
std::string Encoded(WideView wide, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return Utf16ToUtf8(wide);
    std::string out;
    PutUtf16Le(wide, out);
    return out;
}

// Calls line(begin, end, next) for every line of text, [begin, end) its
// content and next where the following line begins.
template <typename Text, typename Fn>
void EachLine(const Text &text, Fn line)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            end++;
        size_t next = end;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        line(start, end, next);
        start = next;
    }
}

// The line as ANSI bytes; false when they do not give the same text back (a
// character the code page lacks, or one it would give back as another).
bool Holds(const AnsiCodec &codec, WideView wide, std::string &ansi)
{
    return codec.FromWide(wide, ansi) && codec.ToWide(ansi) == wide;
}

KeptLine Kept(std::string ansi, std::string raw, TextEncoding encoding)
{
    KeptLine k{std::move(ansi), std::move(raw)};
    size_t eq = k.ansi.find('=');
    if (eq == std::string::npos)
        return k;
    // "=" is one byte of ANSI and of UTF-8, one unit of UTF-16; the first one
    // of the line is the same character in both forms.
    if (encoding == TextEncoding::Utf16Le) {
        for (size_t i = 0; i + 1 < k.raw.size(); i += 2) {
            if (k.raw[i] == '=' && k.raw[i + 1] == '\0') {
                k.rawValue = i + 2;
                break;
            }
        }
    } else {
        size_t r = k.raw.find('=');
        k.rawValue = r == std::string::npos ? r : r + 1;
    }
    if (k.rawValue != std::string::npos)
        k.ansiValue = eq + 1;
    return k;
}

// A kept line's value (after its first "="), or nothing.
std::string_view KeptValue(const KeptLine &k)
{
    return k.ansiValue == std::string::npos ? std::string_view() : std::string_view(k.ansi).substr(k.ansiValue);
}

// Texts with the kept line each stands for, sorted by text and, among equal
// texts, in file order.
using Keys = std::vector<std::pair<std::string_view, size_t>>;

// The C library's sort: the program has no other use for std::sort, whose
// code would make it a good deal larger.
void SortKeys(Keys &keys)
{
    if (keys.size() < 2)
        return;
    std::qsort(keys.data(), keys.size(), sizeof(Keys::value_type), [](const void *a, const void *b) {
        const auto &x = *static_cast<const Keys::value_type *>(a), &y = *static_cast<const Keys::value_type *>(b);
        return x < y ? -1 : y < x ? 1 : 0;
    });
}

// The kept lines by their ANSI text and by their value: a text that stands
// in the file more than once is put back by its lines in their order (the
// store keeps the order of the lines it does not change), and once all are,
// by the last.
class KeptIndex {
public:
    explicit KeptIndex(const std::vector<KeptLine> &kept) : kept_(kept)
    {
        for (size_t i = 0; i < kept.size(); i++) {
            byLine_.push_back({kept[i].ansi, i});
            if (!KeptValue(kept[i]).empty())
                byValue_.push_back({KeptValue(kept[i]), i});
        }
        SortKeys(byLine_);
        SortKeys(byValue_);
        takenLine_.assign(byLine_.size(), 0);
        takenValue_.assign(byValue_.size(), 0);
    }
    // The kept line of that text, or nullptr.
    const KeptLine *Line(std::string_view text) { return Take(byLine_, takenLine_, text); }
    const KeptLine *Value(std::string_view value) { return Take(byValue_, takenValue_, value); }

private:
    // taken[first] counts what has been put back of the run of equal texts
    // that begins at first.
    const KeptLine *Take(const Keys &keys, std::vector<size_t> &taken, std::string_view text)
    {
        auto first = std::lower_bound(keys.begin(), keys.end(), std::make_pair(text, size_t(0)));
        if (first == keys.end() || first->first != text)
            return nullptr;
        size_t at = static_cast<size_t>(first - keys.begin());
        size_t run = static_cast<size_t>(std::upper_bound(first, keys.end(), std::make_pair(text, SIZE_MAX)) - first);
        size_t i = at + std::min(taken[at]++, run - 1);
        return &kept_[keys[i].second];
    }
    const std::vector<KeptLine> &kept_;
    Keys byLine_, byValue_;
    std::vector<size_t> takenLine_, takenValue_;
};

// The line in the file's encoding: its own bytes when it is a kept line
// unchanged, or an entry whose value is a kept line's value (its key
// renumbered); else converted.
std::string PutLine(std::string_view line, KeptIndex &kept, const SettingsText &read, const AnsiCodec &codec)
{
    if (const KeptLine *k = kept.Line(line))
        return k->raw;
    size_t eq = line.find('=');
    if (eq != std::string_view::npos && eq + 1 < line.size()) {
        if (const KeptLine *k = kept.Value(line.substr(eq + 1)))
            return Encoded(codec.ToWide(line.substr(0, eq + 1)), read.encoding) + k->raw.substr(k->rawValue);
    }
    return Encoded(codec.ToWide(line), read.encoding);
}

// The bytes after a line's first "=", or npos.
size_t ValueAt(const std::string &ansi)
{
    size_t eq = ansi.find('=');
    return eq == std::string::npos ? eq : eq + 1;
}

// The lines as read: ANSI text, own bytes, and whether the code page holds
// them.
struct ReadLine {
    std::string ansi, raw;
    bool held;
};

// The lines to put back by their own bytes: those the code page cannot hold,
// and, in file order among them, every other line whose ANSI text, or whose
// value, is the same as one of theirs (a line "?" beside one the code page
// turned into "?"), so that each goes back as it was.
std::vector<KeptLine> KeptLines(const std::vector<ReadLine> &lines, TextEncoding encoding)
{
    Keys lost, lostValues;
    for (size_t i = 0; i < lines.size(); i++) {
        const ReadLine &l = lines[i];
        if (l.held)
            continue;
        lost.push_back({l.ansi, i});
        if (size_t v = ValueAt(l.ansi); v != std::string::npos)
            lostValues.push_back({std::string_view(l.ansi).substr(v), i});
    }
    SortKeys(lost);
    SortKeys(lostValues);
    auto among = [](const Keys &keys, std::string_view text) {
        auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(text, size_t(0)));
        return it != keys.end() && it->first == text;
    };
    std::vector<KeptLine> kept;
    for (const ReadLine &l : lines) {
        size_t v = ValueAt(l.ansi);
        bool alike = among(lost, l.ansi) || (v != std::string::npos && among(lostValues, std::string_view(l.ansi).substr(v)));
        if (!l.held || alike)
            kept.push_back(Kept(l.ansi, l.raw, encoding));
    }
    return kept;
}

}  // namespace

bool Utf8ToUtf16(std::string_view s, WideString &out)
{
    out.clear();
    bool valid = true;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = 0;
        size_t n = 0;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            n = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            n = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            n = 4;
        }
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; k++) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = c << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and what lies past U+10FFFF are no UTF-8.
        if (ok && ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);  // a byte that is no UTF-8 stands for the replacement character
            valid = false;
            i++;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(static_cast<WideChar>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<WideChar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<WideChar>(c));
        }
        i += n;
    }
    return valid;
}

std::string Utf16ToUtf8(WideView w)
{
    std::string out;
    for (size_t i = 0; i < w.size(); i++) {
        char32_t c = w[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // half a pair stands for nothing
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

SettingsText DecodeSettings(std::string_view bytes, const AnsiCodec &codec)
{
    SettingsText t;
    std::vector<ReadLine> lines;
    // One line: its own bytes, its text (whole: no byte of it was lost on the
    // way) and the line end after it.
    auto add = [&](std::string_view raw, WideView wide, bool whole, std::string_view end) {
        ReadLine l;
        l.held = Holds(codec, wide, l.ansi) && whole;
        l.raw = std::string(raw);
        t.ansi += l.ansi;
        t.ansi += end;
        lines.push_back(std::move(l));
    };
    if (bytes.substr(0, 2) == kUtf16LeMark) {
        t.encoding = TextEncoding::Utf16Le;
        std::string_view body = bytes.substr(2);
        if (body.size() % 2)
            t.trailer = std::string(body.substr(body.size() - 1));
        WideString units = Utf16LeUnits(body);
        EachLine(units, [&](size_t begin, size_t end, size_t next) {
            std::string ends;
            for (size_t i = end; i < next; i++)
                ends.push_back(static_cast<char>(units[i]));  // CR, LF
            add(body.substr(2 * begin, 2 * (end - begin)), WideView(units).substr(begin, end - begin), true, ends);
        });
    } else if (bytes.substr(0, 3) == kUtf8Mark) {
        t.encoding = TextEncoding::Utf8;
        std::string_view body = bytes.substr(3);
        EachLine(body, [&](size_t begin, size_t end, size_t next) {
            std::string_view raw = body.substr(begin, end - begin);
            WideString wide;
            bool whole = Utf8ToUtf16(raw, wide);
            add(raw, wide, whole, body.substr(end, next - end));
        });
    } else {
        t.ansi = std::string(bytes);
        return t;
    }
    t.kept = KeptLines(lines, t.encoding);
    return t;
}

std::string EncodeSettings(std::string_view ansi, const SettingsText &read, const AnsiCodec &codec)
{
    if (read.encoding == TextEncoding::Ansi)
        return std::string(ansi);
    std::string out = read.encoding == TextEncoding::Utf8 ? kUtf8Mark : kUtf16LeMark;
    KeptIndex kept(read.kept);
    EachLine(ansi, [&](size_t begin, size_t end, size_t next) {
        out += PutLine(ansi.substr(begin, end - begin), kept, read, codec);
        WideString ends;
        for (size_t i = end; i < next; i++)
            ends.push_back(static_cast<WideChar>(ansi[i]));
        out += Encoded(ends, read.encoding);
    });
    return out + read.trailer;
}
