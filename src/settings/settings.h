// What the settings file offers the rest of the program (iniproc.cpp): the
// one routine through which every access to the file goes, the path of the
// file and the reading of a section's keys. The file is read whole and
// replaced whole at each call; nothing of it is kept between calls but the
// entries this run knows (see iniproc.cpp) and the start's one read.
#pragma once
#include <string>
#include <vector>

enum : unsigned { INI_LOAD = 0, INI_ADD = 1, INI_DELETE = 2, INI_SAVEALL = 3, INI_READPOS = 4, INI_WRITEPOS = 5 };
// The launcher's rows as the file keeps them: the entry text of each button
// in row order, and the row of the button open in the edit dialog (-1: none).
struct IniRows {
    std::vector<std::string> entries;
    int editedRow = -1;
};
// INI_LOAD: the stored entries into rows->entries; INI_ADD: text stored as a
// new entry; INI_DELETE: the entry of the command text goes (rows->editedRow
// tells which of equals); INI_SAVEALL: the entries rewritten from
// rows->entries; INI_READPOS, INI_WRITEPOS: the window position to and from
// nSavedX, nSavedY. 1 when done, 0 when INI_ADD was given no text.
int IniProc(unsigned mode, char *text, IniRows *rows = nullptr);
std::string SettingsPath();
// The start's readers (the moved offset, the position, the entries, the
// keys) take the file from one read: between HoldSettingsRead(true) and
// HoldSettingsRead(false), every read finds the file as the first of them
// read it, until a write, after which the next read reads the file again.
// A write always reads the file as it is.
void HoldSettingsRead(bool hold);
// The values of some keys of a section of the settings file, in their order,
// from one read of the file; kIniDefault ("ERROR") for a key that is missing.
std::vector<std::string> ReadSettings(const char *section, const std::vector<const char *> &keys);
// The whole value of a key of a section; kIniDefault ("ERROR") for a key
// that is missing.
std::string ReadSetting(const char *section, const std::string &key);
// A key of a section written with the value, in one read and write of the
// file; the file stays as it is when it holds that value already.
void WriteSetting(const char *section, const std::string &key, const std::string &value);
// The offset an older version of the program kept in the settings file for
// the windows it moved while another screen than the first was in view (the
// windows now carry records of their own): read once at the start, to bring
// those windows back, and cleared.
void ClearMovedOffset();
bool LoadMovedOffset(int &dx, int &dy);    // false when none is stored
