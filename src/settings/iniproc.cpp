// IniProc: the one entry to the settings file, and the offset of moved windows
// that an older version of the program kept in the file (MOVED), read once at
// the start and cleared.
//
// Every call reads the whole file once, works on the store in memory
// (settings/store.h) and, when that changes the file, writes the whole new
// file once with ReplaceWholeFile, which moves a finished copy over the old
// file: a crash or a full disk leaves the old file or the new one, never half
// of one. Nothing is kept between calls, but for the start's reads while it
// holds the file (HoldSettingsRead).
#include "settings/settings.h"

#include "platform/limits.h"
#include "platform/state.h"
#include "settings/encoding.h"
#include "settings/store.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A read's buffer: the longest entry the program stores, and its terminator.
constexpr size_t kValueBuffer = kMaxEntry + 1;  // entries read by INI_LOAD, "POS", the keys' values

// A failed write is told once per run; the program goes on as before.
bool bWriteFailTold = false;

// The "Set Icon" values this run loaded as buttons, added or wrote, one per
// entry, as the file holds them: a rewrite from the buttons keeps every other
// entry it finds in the file (added by hand meanwhile, or never loaded because
// the file could not be read at the start).
std::vector<std::string> knownEntries;

// The file as a call finds it.
struct Settings {
    std::string path;
    SettingsText text;    // as read, the store's text in UTF-8; "" for a missing file
    bool writable = true; // false when the file is there but could not be read
    IniStore store;
};

// The ANSI code page's conversions for the settings file's encoding
// (settings/encoding.h): MultiByteToWideChar and WideCharToMultiByte, a
// character the code page lacks told by the default character it would take
// (no "best fit" character in its place).
std::string AnsiToUtf8(std::string_view ansi)
{
    return WideToUtf8(BytesToWide(ansi, CP_ACP));
}

bool Utf8ToAnsi(std::string_view utf8, std::string &ansi)
{
    std::wstring wide = Utf8ToWide(utf8);
    ansi.clear();
    if (wide.empty())
        return true;
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), nullptr, 0, nullptr,
                                &lost);
    ansi.resize(n);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), (int)wide.size(), &ansi[0], n, nullptr, &lost);
    return !lost;
}

const CodePage kCodePage = {AnsiToUtf8, Utf8ToAnsi};

bool bHeld = false;            // the start holds the file as its first read found it ...
std::optional<Settings> held;  // ... once that read has been made

// The file as it is now; what every change starts from, so that a write
// keeps whatever another program wrote since a held read.
Settings ReadFile()
{
    Settings s;
    s.path = SettingsPath();
    std::string bytes;
    if (!ReadWholeFile(s.path, bytes)) {
        // A file that exists but cannot be read (locked by another program)
        // must not be replaced by one made from nothing.
        bytes.clear();
        s.writable = GetFileAttributesW(Utf8ToWide(s.path).c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    s.text = DecodeSettings(bytes, kCodePage);
    s.store = ParseIni(s.text.text);
    return s;
}

// The file for a read: the held read where the start holds one.
Settings Load()
{
    if (!bHeld)
        return ReadFile();
    if (!held)
        held = ReadFile();
    return *held;
}

void TellWriteFailed(const std::string &path)
{
    if (bWriteFailTold)
        return;
    bWriteFailTold = true;
    ErrorBox(Utf8ToWide(path) + Utf8ToWide(" に\n書き込めません."));
}

// Writes the store back when it differs from what was read; false when the
// file could not be written.
bool Save(const Settings &s)
{
    std::string text = SerializeIni(s.store);
    if (text == s.text.text)
        return true;
    // A write lets go of a held read: the next read finds the file anew.
    held.reset();
    if (!s.writable || !ReplaceWholeFile(s.path, EncodeSettings(text, s.text, kCodePage))) {
        TellWriteFailed(s.path);
        return false;
    }
    return true;
}

// A value as a read gives it: at most kMaxEntry long, cut in whole
// characters (platform/limits.h).
std::string ReadBack(const std::string &value)
{
    return value.substr(0, WholeChars(value, kMaxEntry, AnsiCharWidth));
}

int OnLoad(const Settings &s, IniRows *rows)
{
    knownEntries.clear();
    for (const IniEntry &e : IniEntriesOfEveryCopy(s.store, kIconSection)) {
        if (rows)
            rows->entries.push_back(ReadBack(e.value.substr(0, e.value.find('\0'))));
        knownEntries.push_back(e.value);
    }
    return 1;
}

int OnAdd(Settings &s, char *text)
{
    if (!text)
        return 0;
    std::string stored;
    AddIconEntry(s.store, text, &stored);
    if (Save(s))
        knownEntries.push_back(stored);
    return 1;
}

int OnDelete(Settings &s, const char *text, int editedRow)
{
    std::string removed;
    if (text && DeleteIconEntry(s.store, text, editedRow, &removed) && Save(s)) {
        auto it = std::find(knownEntries.begin(), knownEntries.end(), removed);
        if (it != knownEntries.end())
            knownEntries.erase(it);
    }
    return 1;
}

int OnSaveAll(Settings &s, const std::vector<std::string> &buttons)
{
    std::vector<std::string> known = knownEntries;
    SaveIconEntries(s.store, buttons, known);
    if (Save(s))
        knownEntries = std::move(known);
    return 1;
}

int OnReadPos(const Settings &s)
{
    IniPos p = ParsePos(IniGet(s.store, kPosSection, kPosKey, kIniDefault, kValueBuffer));
    nSavedX = p.x;
    nSavedY = p.y;
    return 1;
}

int OnWritePos(Settings &s)
{
    IniSet(s.store, kPosSection, kPosKey, FormatPos(nSavedX, nSavedY));
    Save(s);
    return 1;
}

}  // namespace

std::string SettingsPath()
{
    std::string path = ModulePath();
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "ini");
    return path;
}

void HoldSettingsRead(bool hold)
{
    bHeld = hold;
    held.reset();
}

std::vector<std::string> ReadSettings(const char *section, const std::vector<const char *> &keys)
{
    Settings s = Load();  // one read of the file for all of them
    std::vector<std::string> values;
    for (const char *key : keys)
        values.push_back(ReadBack(IniGet(s.store, section, key, kIniDefault, SIZE_MAX)));
    return values;
}

std::string ReadSetting(const char *section, const std::string &key)
{
    return IniGet(Load().store, section, key, kIniDefault, SIZE_MAX);
}

void WriteSetting(const char *section, const std::string &key, const std::string &value)
{
    Settings s = ReadFile();
    IniSet(s.store, section, key, value);
    Save(s);
}

int IniProc(unsigned mode, char *text, IniRows *rows)
{
    if (mode > INI_WRITEPOS)
        return 1;
    Settings s = mode == INI_LOAD || mode == INI_READPOS ? Load() : ReadFile();
    switch (mode) {
    case INI_LOAD: return OnLoad(s, rows);
    case INI_ADD: return OnAdd(s, text);
    case INI_DELETE: return OnDelete(s, text, rows ? rows->editedRow : -1);
    case INI_SAVEALL: return rows ? OnSaveAll(s, rows->entries) : 1;  // no rows: nothing to write
    case INI_READPOS: return OnReadPos(s);
    default: return OnWritePos(s);
    }
}

void ClearMovedOffset()
{
    Settings s = ReadFile();
    IniDeleteKey(s.store, kPosSection, kMovedKey);
    Save(s);
}

bool LoadMovedOffset(int &dx, int &dy)
{
    Settings s = Load();
    std::string v = IniGet(s.store, kPosSection, kMovedKey, kIniDefault, kValueBuffer);
    if (v == kIniDefault)
        return false;
    IniPos p = ParsePos(v);
    dx = p.x;
    dy = p.y;
    return true;
}
