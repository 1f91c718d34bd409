// The settings file's own encoding, kept across a rewrite.
//
// Start at DecodeSettings: the byte-order mark names the encoding; the text
// is cut into lines at CR LF, LF or a lone CR, as the store cuts it, and each
// line is converted on its own, so that a line the code page cannot hold is
// known by the bytes that stand for it. EncodeSettings cuts the store's text
// the same way and puts each line back.
#include "settings/encoding.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";

// The body of the file as UTF-16 code units, with the byte offsets where each
// unit begins (and the end), so that a line's own bytes can be cut out.
struct Units {
    std::u16string text;
    std::vector<size_t> at;
};

Units Utf16LeUnits(std::string_view body)
{
    Units u;
    for (size_t i = 0; i + 1 < body.size(); i += 2) {
        u.at.push_back(i);
        u.text.push_back(static_cast<char16_t>(static_cast<unsigned char>(body[i]) |
                                               static_cast<unsigned char>(body[i + 1]) << 8));
    }
    u.at.push_back(body.size() & ~static_cast<size_t>(1));
    return u;
}

void PutUtf16Le(std::u16string_view wide, std::string &out)
{
    for (char16_t c : wide) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
}

// The text in the file's encoding.
std::string Encoded(std::u16string_view wide, TextEncoding encoding)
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
bool Holds(const AnsiCodec &codec, std::u16string_view wide, std::string &ansi)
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

// The kept lines by their ANSI text and by their value, each list in file
// order with the next one not yet put back: a text that stands in the file
// more than once is put back by the lines in their order (the store keeps the
// order of the lines it does not change).
class KeptIndex {
public:
    explicit KeptIndex(const std::vector<KeptLine> &kept) : kept_(kept)
    {
        for (size_t i = 0; i < kept.size(); i++) {
            byLine_[kept[i].ansi].indices.push_back(i);
            if (!KeptValue(kept[i]).empty())
                byValue_[std::string(KeptValue(kept[i]))].indices.push_back(i);
        }
    }
    // The kept line of that text, or nullptr.
    const KeptLine *Line(std::string_view text) { return Take(byLine_, text); }
    const KeptLine *Value(std::string_view value) { return Take(byValue_, value); }

private:
    struct Run {
        std::vector<size_t> indices;
        size_t next = 0;
    };
    using Map = std::unordered_map<std::string, Run>;
    // The first not yet taken; once all are, the last.
    const KeptLine *Take(Map &map, std::string_view text)
    {
        auto it = map.find(std::string(text));
        if (it == map.end())
            return nullptr;
        Run &r = it->second;
        size_t i = r.indices[std::min(r.next, r.indices.size() - 1)];
        r.next++;
        return &kept_[i];
    }
    const std::vector<KeptLine> &kept_;
    Map byLine_, byValue_;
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
    std::unordered_set<std::string> lostLines, lostValues;
    for (const ReadLine &l : lines) {
        if (l.held)
            continue;
        lostLines.insert(l.ansi);
        if (size_t v = ValueAt(l.ansi); v != std::string::npos)
            lostValues.insert(l.ansi.substr(v));
    }
    std::vector<KeptLine> kept;
    for (const ReadLine &l : lines) {
        size_t v = ValueAt(l.ansi);
        bool alike = lostLines.count(l.ansi) || (v != std::string::npos && lostValues.count(l.ansi.substr(v)));
        if (!l.held || alike)
            kept.push_back(Kept(l.ansi, l.raw, encoding));
    }
    return kept;
}

}  // namespace

bool Utf8ToUtf16(std::string_view s, std::u16string &out)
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
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return valid;
}

std::string Utf16ToUtf8(std::u16string_view w)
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
    if (bytes.substr(0, 2) == kUtf16LeMark) {
        t.encoding = TextEncoding::Utf16Le;
        std::string_view body = bytes.substr(2);
        if (body.size() % 2)
            t.trailer = std::string(body.substr(body.size() - 1));
        Units u = Utf16LeUnits(body);
        EachLine(u.text, [&](size_t begin, size_t end, size_t next) {
            std::u16string_view wide = std::u16string_view(u.text).substr(begin, end - begin);
            ReadLine l;
            l.held = Holds(codec, wide, l.ansi);
            l.raw = std::string(body.substr(u.at[begin], u.at[end] - u.at[begin]));
            t.ansi += l.ansi;
            for (size_t i = end; i < next; i++)
                t.ansi.push_back(static_cast<char>(u.text[i]));  // CR, LF
            lines.push_back(std::move(l));
        });
    } else if (bytes.substr(0, 3) == kUtf8Mark) {
        t.encoding = TextEncoding::Utf8;
        std::string_view body = bytes.substr(3);
        EachLine(body, [&](size_t begin, size_t end, size_t next) {
            ReadLine l;
            l.raw = std::string(body.substr(begin, end - begin));
            std::u16string wide;
            bool whole = Utf8ToUtf16(l.raw, wide);
            l.held = Holds(codec, wide, l.ansi) && whole;
            t.ansi += l.ansi;
            t.ansi += body.substr(end, next - end);
            lines.push_back(std::move(l));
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
        std::u16string ends;
        for (size_t i = end; i < next; i++)
            ends.push_back(static_cast<char16_t>(ansi[i]));
        out += Encoded(ends, read.encoding);
    });
    return out + read.trailer;
}
