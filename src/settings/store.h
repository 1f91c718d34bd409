// The settings file's store: an INI file held in memory as bytes, with the
// semantics of the system's private-profile functions, and the small decisions
// of IniProc that need no window. Pure logic, no Windows.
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

// The default every read of the program passes, which reads also take for a
// missing key.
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

// ---- the settings file's sections and IniProc's decisions ----

extern const char kIconSection[];  // "Set Icon": the launcher entries
extern const char kPosSection[];   // "Set Pos": the window position
extern const char kPosKey[];       // "POS"
extern const char kMovedKey[];     // "MOVED": the offset other windows are moved by

// The number of the key "ICON<k>" that INI_ADD stores a new entry under: the
// first candidate is the number of keys plus one, counting up while a candidate
// is taken; only a missing key is free (one stored as "ERROR" is taken).
int FreeIconNumber(const IniStore &store, std::string_view section);
std::string IconKey(int k);  // "ICON" followed by k in decimal

// The decimal value of a text: leading white space skipped, an optional sign,
// then digits up to the first other byte; no digits give 0.
int DecimalValue(std::string_view text);

struct IniPos {
    int x = 0;
    int y = 0;
};
// "x,y" as the window position is stored; "ERROR" (a missing key) gives 0, 0,
// a value without a comma gives x from the whole value and y = 0.
IniPos ParsePos(std::string_view value);
std::string FormatPos(int x, int y);

// The command line part of a stored entry: the bytes before its last comma, or
// the whole value.
std::string_view EntryCommand(std::string_view value);

// Which entry INI_DELETE removes for the button in row `row` (from 0, -1 when
// unknown) whose command line is `command`: the entry at the row's index when
// its command part is the command line; else the first entry whose command part
// is the command line; else the first whose value, read cut to 149 bytes,
// begins with it. -1 when none fits.
int PickDeleteEntry(const std::vector<IniEntry> &entries, std::string_view command, int row);

// INI_ADD's change to the store: the text under the free key of "Set Icon";
// gives the key's number. stored, when given, gets the value as the file
// holds it.
int AddIconEntry(IniStore &store, std::string_view text, std::string *stored = nullptr);
// INI_DELETE's change: removes the entry PickDeleteEntry picks from "Set Icon";
// false (and the store unchanged) when none fits. It counts over every copy of
// the section, as INI_LOAD shows them as rows, so the row names the entry of
// the button being deleted also when the section stands in the file twice.
// removed, when given, gets the removed entry's value.
bool DeleteIconEntry(IniStore &store, std::string_view command, int row, std::string *removed = nullptr);
// INI_SAVEALL's change: "Set Icon" written anew, the buttons' entries as
// ICON1 to ICONn in row order, then, numbered on, every entry the file holds
// now that is none of known (the values the run loaded, added or wrote, each
// standing for one entry): an entry added by hand while the program runs, or
// one a run that could not read the file never loaded, is kept. known becomes
// the values written for the buttons, as the file holds them.
void SaveIconEntries(IniStore &store, const std::vector<std::string> &buttons, std::vector<std::string> &known);
