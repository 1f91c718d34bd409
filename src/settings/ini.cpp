// The settings file held in memory with the private-profile functions' semantics.
//
// Reading follows what the system's private-profile functions do with a file:
// a line ends at CR LF, LF or a lone CR; blanks at both ends of a line and
// around the first "=" are dropped; "[name]" (up to the line's last "]") begins
// a section; a line whose first byte is ";" is a comment; names are matched
// without regard to ASCII letter case; the first section and the first key of
// a name are the ones found. Unlike the system, a value's surrounding quotation
// marks are kept: the launcher stores paths with blanks in quotation marks, and
// a read must give back the bytes that were stored.
//
// Every walk is one pass over the lines, so loading, adding or rewriting N
// entries costs time in proportion to N.
#include "settings/ini.h"

#include "platform/ascii.h"

#include <algorithm>
#include <climits>

const char kIniDefault[] = "ERROR";

bool IsIniKeyLine(const IniLine &l)
{
    return l.kind == IniLine::kKey || l.kind == IniLine::kBare;
}

namespace {

// White space as the profile functions trim it (Ctrl-Z included, which old
// editors leave at the end of a file).
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

IniLine MakeLine(std::string_view raw)
{
    IniLine line;
    line.text = std::string(raw);
    std::string_view t = Trim(raw);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            line.kind = IniLine::kSection;
            line.name = std::string(Trim(t.substr(1, close - 1)));
            return line;
        }
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        line.kind = IniLine::kBare;
        line.name = std::string(t);
        return line;
    }
    line.kind = IniLine::kKey;
    line.name = std::string(Trim(t.substr(0, eq)));
    line.value = std::string(Trim(t.substr(eq + 1)));
    return line;
}

// A line break inside a value would end the key's line and could start a
// section of its own (a file name under Wine may hold one); such bytes are
// written as blanks, so a value never changes the file's structure.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char &c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

IniLine KeyLine(std::string_view key, std::string_view value)
{
    std::string text = OneLine(Trim(key));
    text += '=';
    text += Trim(OneLine(value));
    return MakeLine(text);
}

IniLine SectionLine(std::string_view section)
{
    return MakeLine("[" + std::string(Trim(section)) + "]");
}

// Index of the first header of the section, or lines.size().
size_t FindSection(const IniStore &store, std::string_view section)
{
    section = Trim(section);
    for (size_t i = 0; i < store.lines.size(); i++) {
        const IniLine &l = store.lines[i];
        if (l.kind == IniLine::kSection && SameAsciiNoCase(l.name, section))
            return i;
    }
    return store.lines.size();
}

// One past the last line of the section whose header is at index head.
size_t SectionEnd(const IniStore &store, size_t head)
{
    size_t i = head + 1;
    while (i < store.lines.size() && store.lines[i].kind != IniLine::kSection)
        i++;
    return i;
}

// Index of the first line of the key, or lines.size().
size_t FindKey(const IniStore &store, std::string_view section, std::string_view key)
{
    size_t head = FindSection(store, section);
    if (head == store.lines.size())
        return head;
    key = Trim(key);
    size_t end = SectionEnd(store, head);
    for (size_t i = head + 1; i < end; i++) {
        if (IsIniKeyLine(store.lines[i]) && SameAsciiNoCase(store.lines[i].name, key))
            return i;
    }
    return store.lines.size();
}

}  // namespace

IniStore ParseIni(std::string_view bytes)
{
    IniStore store;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        store.bom = std::string(bytes.substr(0, 3));
        bytes.remove_prefix(3);
    }
    size_t ends = 0;
    for (char c : bytes)
        ends += c == '\n' || c == '\r';
    store.lines.reserve(ends + 1);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            store.lines.push_back(MakeLine(bytes.substr(start)));
            break;
        }
        store.lines.push_back(MakeLine(bytes.substr(start, end - start)));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            start++;
    }
    // Keys before the first section belong to none; no lookup finds them.
    for (IniLine &l : store.lines) {
        if (l.kind == IniLine::kSection)
            break;
        if (IsIniKeyLine(l))
            l.kind = IniLine::kOther;
    }
    return store;
}

std::string SerializeIni(const IniStore &store)
{
    size_t total = store.bom.size();
    for (const IniLine &l : store.lines)
        total += l.text.size() + 2;
    std::string out;
    out.reserve(total);
    out += store.bom;
    for (const IniLine &l : store.lines) {
        out += l.text;
        out += "\r\n";
    }
    return out;
}

std::string IniGet(const IniStore &store, std::string_view section, std::string_view key,
                   std::string_view def, size_t size)
{
    size_t i = FindKey(store, section, key);
    std::string_view v = def;
    if (i < store.lines.size() && store.lines[i].kind == IniLine::kKey)
        v = store.lines[i].value;
    if (size == 0)
        return std::string();
    return std::string(v.substr(0, size - 1));
}

std::vector<IniEntry> IniEntriesOfEveryCopy(const IniStore &store, std::string_view section)
{
    std::vector<IniEntry> entries;
    section = Trim(section);
    bool inside = false;
    for (const IniLine &l : store.lines) {
        if (l.kind == IniLine::kSection)
            inside = SameAsciiNoCase(l.name, section);
        else if (inside && l.kind == IniLine::kKey)
            entries.push_back(IniEntry{l.name, l.value});
    }
    return entries;
}

void IniSet(IniStore &store, std::string_view section, std::string_view key, std::string_view value)
{
    size_t head = FindSection(store, section);
    if (head == store.lines.size()) {
        store.lines.push_back(SectionLine(section));
        store.lines.push_back(KeyLine(key, value));
        return;
    }
    std::string_view name = Trim(key);
    size_t end = SectionEnd(store, head);
    size_t after = head + 1;  // where a new key goes: after the section's last key
    for (size_t i = head + 1; i < end; i++) {
        IniLine &l = store.lines[i];
        if (!IsIniKeyLine(l))
            continue;
        if (SameAsciiNoCase(l.name, name)) {
            l = KeyLine(l.name, value);  // the stored spelling of the name stays
            return;
        }
        after = i + 1;
    }
    store.lines.insert(store.lines.begin() + after, KeyLine(key, value));
}

bool IniDeleteKey(IniStore &store, std::string_view section, std::string_view key)
{
    size_t i = FindKey(store, section, key);
    if (i == store.lines.size())
        return false;
    store.lines.erase(store.lines.begin() + i);
    return true;
}

bool IniDeleteEntryOfEveryCopy(IniStore &store, std::string_view section, size_t index)
{
    section = Trim(section);
    bool inside = false;
    size_t n = 0;
    for (size_t i = 0; i < store.lines.size(); i++) {
        const IniLine &l = store.lines[i];
        if (l.kind == IniLine::kSection) {
            inside = SameAsciiNoCase(l.name, section);
        } else if (inside && l.kind == IniLine::kKey && n++ == index) {
            store.lines.erase(store.lines.begin() + i);
            return true;
        }
    }
    return false;
}

void IniReplaceSection(IniStore &store, std::string_view section, const std::vector<IniEntry> &entries)
{
    std::vector<IniLine> kept;
    kept.reserve(store.lines.size() + entries.size() + 1);
    std::string_view name = Trim(section);
    bool inside = false;
    for (IniLine &l : store.lines) {
        if (l.kind == IniLine::kSection)
            inside = SameAsciiNoCase(l.name, name);
        if (!inside)
            kept.push_back(std::move(l));
    }
    if (!entries.empty())
        kept.push_back(SectionLine(section));
    for (const IniEntry &e : entries)
        kept.push_back(KeyLine(e.key, e.value));
    store.lines = std::move(kept);
}

IniRange IniSectionLines(const IniStore &store, std::string_view section)
{
    size_t head = FindSection(store, section);
    if (head == store.lines.size())
        return {head, head};
    return {head + 1, SectionEnd(store, head)};
}

std::string IniValueAsStored(std::string_view key, std::string_view value)
{
    return KeyLine(key, value).value;
}
