// The settings file held in memory as bytes, with the semantics of the
// system's private-profile functions. Pure logic, no Windows.
//
// The store keeps every line of the file as it was read (comments, blank lines,
// bytes of any code page), so that a write changes only the lines it must; the
// serialised file ends every line with CR LF, as the system writes it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One line of the file. Only section headers and key lines take part in the
// lookups; everything else (blank lines, comments, text without "=") is kept
// and written back unchanged.
struct IniLine {
    // kBare: a line in a section with no "=": a key without a value, which a
    // read takes for a missing key, a write fills in and the key list leaves out.
    enum Kind : char { kOther, kSection, kKey, kBare };
    std::string text;   // the line's bytes, without its line end
    Kind kind = kOther;
    std::string name;   // the section's or key's name
    std::string value;  // a key's value, blanks around it trimmed
};

struct IniStore {
    std::string bom;  // a UTF-8 byte-order mark the file began with, kept as is
    std::vector<IniLine> lines;
};

// How the program tells a missing key: every read of it passes this default,
// so a missing key (or section) reads as "ERROR". A key stored as "ERROR"
// reads alike, as with the system's profile functions.
extern const char kIniDefault[];  // "ERROR"

IniStore ParseIni(std::string_view bytes);
std::string SerializeIni(const IniStore &store);

// A key's value, or def when the section or the key is missing; cut to size - 1
// bytes as a read into a buffer of size bytes would give it (size 0: nothing).
std::string IniGet(const IniStore &store, std::string_view section, std::string_view key,
                   std::string_view def, size_t size);

// The keys of every section of that name in file order, each with its own
// value: a hand-edited file can hold a section twice, and what only a later
// copy holds must not be lost when the section is written anew. The list is
// whole whatever its length; a missing section gives an empty list.
struct IniEntry {
    std::string key;
    std::string value;
};
std::vector<IniEntry> IniEntriesOfEveryCopy(const IniStore &store, std::string_view section);

// Replaces an existing key's value in place; a new key goes after the last key
// of its section; a missing section is added at the end.
void IniSet(IniStore &store, std::string_view section, std::string_view key, std::string_view value);
// Removes a key (the first of that name); false when there is none.
bool IniDeleteKey(IniStore &store, std::string_view section, std::string_view key);
// Removes the entry at position index of IniEntriesOfEveryCopy; false when
// there is none.
bool IniDeleteEntryOfEveryCopy(IniStore &store, std::string_view section, size_t index);
// Removes every section of that name and adds it anew at the end of the file
// with the given keys, in one pass (no keys: no section).
void IniReplaceSection(IniStore &store, std::string_view section, const std::vector<IniEntry> &entries);

// The lines of the first section of that name, its header left out: [begin,
// end) of store.lines; both lines.size() when the section is missing.
struct IniRange {
    size_t begin, end;
};
IniRange IniSectionLines(const IniStore &store, std::string_view section);
// A line that names a key: one with a value, or one without "=" in a section.
bool IsIniKeyLine(const IniLine &l);
// The value a read gives back after IniSet(store, section, key, value).
std::string IniValueAsStored(std::string_view key, std::string_view value);
