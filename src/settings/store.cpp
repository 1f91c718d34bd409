// The settings file's store and IniProc's decisions that need no window.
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
#include "settings/store.h"

#include <algorithm>
#include <climits>

const char kIniDefault[] = "ERROR";
const char kIconSection[] = "Set Icon";
const char kPosSection[] = "Set Pos";
const char kPosKey[] = "POS";
const char kMovedKey[] = "MOVED";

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

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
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
        if (l.kind == IniLine::kSection && SameName(l.name, section))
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

bool IsKeyLine(const IniLine &l)
{
    return l.kind == IniLine::kKey || l.kind == IniLine::kBare;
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
        if (IsKeyLine(store.lines[i]) && SameName(store.lines[i].name, key))
            return i;
    }
    return store.lines.size();
}

// k for a key named as IconKey(k) names it (letter case aside), 0 < k < limit;
// 0 for any other name.
size_t IconNumber(std::string_view name, size_t limit)
{
    if (name.size() < 5 || !SameName(name.substr(0, 4), "ICON") || name[4] == '0')
        return 0;
    size_t k = 0;
    for (char c : name.substr(4)) {
        if (c < '0' || c > '9')
            return 0;
        k = k * 10 + static_cast<size_t>(c - '0');
        if (k >= limit)
            return 0;
    }
    return k;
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
        if (IsKeyLine(l))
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
            inside = SameName(l.name, section);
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
        if (!IsKeyLine(l))
            continue;
        if (SameName(l.name, name)) {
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
            inside = SameName(l.name, section);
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
            inside = SameName(l.name, name);
        if (!inside)
            kept.push_back(std::move(l));
    }
    if (!entries.empty())
        kept.push_back(SectionLine(section));
    for (const IniEntry &e : entries)
        kept.push_back(KeyLine(e.key, e.value));
    store.lines = std::move(kept);
}

int FreeIconNumber(const IniStore &store, std::string_view section)
{
    // A key is taken when it is stored, whatever its value ("ERROR" too: a
    // read of it gives the default's bytes, but overwriting it would lose an
    // entry). A line without "=" holds no value and is free; the read finds
    // the first line of a name, so only first lines count.
    // The search starts at the number of keys plus one and passes at most one
    // number per key line, so a table of that many numbers holds every
    // candidate: what the first line of ICON<k> said, by k.
    size_t head = FindSection(store, section);
    size_t end = head < store.lines.size() ? SectionEnd(store, head) : head;
    size_t count = 0, keyLines = 0;
    for (size_t i = head + 1; i < end; i++) {
        keyLines += IsKeyLine(store.lines[i]);
        count += store.lines[i].kind == IniLine::kKey;
    }
    enum : char { kUnseen, kFree, kTaken };
    std::vector<char> first(count + keyLines + 2, kUnseen);
    for (size_t i = head + 1; i < end; i++) {
        const IniLine &l = store.lines[i];
        size_t k = IsKeyLine(l) ? IconNumber(l.name, first.size()) : 0;
        if (k != 0 && first[k] == kUnseen)
            first[k] = l.kind == IniLine::kKey ? kTaken : kFree;
    }
    size_t k = count + 1;
    while (first[k] == kTaken)
        k++;
    return static_cast<int>(k);
}

std::string IconKey(int k)
{
    return "ICON" + std::to_string(k);
}

int DecimalValue(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        i++;
    }
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (text[i] - '0');
    }
    if (negative)
        v = -v;
    // Out of range saturates, as the C library's conversion does.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

IniPos ParsePos(std::string_view value)
{
    IniPos pos;
    if (value == kIniDefault)
        return pos;
    size_t comma = value.find(',');
    pos.x = DecimalValue(value.substr(0, comma));
    if (comma != std::string_view::npos)
        pos.y = DecimalValue(value.substr(comma + 1));
    return pos;
}

std::string FormatPos(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string_view EntryCommand(std::string_view value)
{
    size_t comma = value.rfind(',');
    return comma == std::string_view::npos ? value : value.substr(0, comma);
}

int PickDeleteEntry(const std::vector<IniEntry> &entries, std::string_view command, int row)
{
    int n = static_cast<int>(entries.size());
    if (row >= 0 && row < n && EntryCommand(entries[row].value) == command)
        return row;
    for (int i = 0; i < n; i++) {
        if (EntryCommand(entries[i].value) == command)
            return i;
    }
    // The rule of a plain prefix, on the value as a 150-byte read gives it.
    for (int i = 0; i < n; i++) {
        std::string_view v = std::string_view(entries[i].value).substr(0, 149);
        if (v.substr(0, command.size()) == command && v.size() >= command.size())
            return i;
    }
    return -1;
}

int AddIconEntry(IniStore &store, std::string_view text, std::string *stored)
{
    int k = FreeIconNumber(store, kIconSection);
    IniSet(store, kIconSection, IconKey(k), text);
    if (stored)
        *stored = KeyLine(IconKey(k), text).value;
    return k;
}

bool DeleteIconEntry(IniStore &store, std::string_view command, int row, std::string *removed)
{
    std::vector<IniEntry> entries = IniEntriesOfEveryCopy(store, kIconSection);
    int i = PickDeleteEntry(entries, command, row);
    if (i < 0 || !IniDeleteEntryOfEveryCopy(store, kIconSection, static_cast<size_t>(i)))
        return false;
    if (removed)
        *removed = entries[static_cast<size_t>(i)].value;
    return true;
}

void SaveIconEntries(IniStore &store, const std::vector<std::string> &buttons, std::vector<std::string> &known)
{
    std::vector<IniEntry> entries;
    std::vector<std::string> written;
    for (const std::string &b : buttons) {
        entries.push_back(IniEntry{IconKey(static_cast<int>(entries.size()) + 1), b});
        written.push_back(KeyLine(entries.back().key, b).value);
    }
    // Each known value accounts for one entry of the file; what is left over
    // was never this run's.
    for (IniEntry &e : IniEntriesOfEveryCopy(store, kIconSection)) {
        auto it = std::find(known.begin(), known.end(), e.value);
        if (it != known.end()) {
            known.erase(it);
            continue;
        }
        entries.push_back(IniEntry{IconKey(static_cast<int>(entries.size()) + 1), e.value});
    }
    IniReplaceSection(store, kIconSection, entries);
    known = std::move(written);
}
