// IniProc driven in-process with the program's own windows: every stored entry
// becomes a button and is kept by the next rewrite, the free key of a new
// entry, the delete of the button's own entry, the position, the offset of
// moved windows and the one message for a file that cannot be written.
#include "launcher_rig.h"
#include "settings/store.h"
#include "../common/store_lists.h"

#include <string>
#include <vector>

namespace {

using rig::Buttons;
using rig::Title;

std::vector<IniEntry> StoredEntries()
{
    return IniEntries(ParseIni(ReadIni()), kIconSection);
}

std::string IconLines(int n)
{
    std::string f = "[Set Icon]\r\n";
    for (int k = 1; k <= n; k++)
        f += "ICON" + std::to_string(k) + "=C:\\P" + std::to_string(k) + ".EXE,Title " + std::to_string(k) + "\r\n";
    return f;
}

TEST(IniProcLauncher, ThirtyEntriesLoadAndSurviveARewrite)
{
    rig::StartWithFile("[Set Pos]\r\nPOS=0,0\r\n" + IconLines(30), "");
    std::vector<HWND> btns = Buttons();
    ASSERT_EQ(btns.size(), 30u);
    EXPECT_EQ(nBtnCount, 30);
    EXPECT_EQ(Title(btns[29]), "Title 30");
    EXPECT_EQ(ReadBtnCommand(btns[29]), "C:\\P30.EXE");

    // An empty title is stored as the command and a comma; a comma in a title
    // survives the round trip.
    SetWindowTextA(btns[0], "");
    SetWindowTextA(btns[1], "a,b");
    EXPECT_EQ(SaveButtons(), 1);
    std::string after = ReadIni();
    std::vector<IniEntry> e = IniEntries(ParseIni(after), kIconSection);
    ASSERT_EQ(e.size(), 30u);
    for (int k = 0; k < 30; k++)
        EXPECT_EQ(e[k].key, IconKey(k + 1));
    EXPECT_EQ(e[0].value, "C:\\P1.EXE,");
    EXPECT_EQ(e[29].value, "C:\\P30.EXE,Title 30");
    // The section is written after the others.
    EXPECT_EQ(after.find("[Set Pos]"), 0u);
    Close();

    rig::StartWithFile(after, "");
    btns = Buttons();
    ASSERT_EQ(btns.size(), 30u);
    EXPECT_EQ(Title(btns[1]), "a,b");
    EXPECT_EQ(ReadBtnCommand(btns[1]), "C:\\P2.EXE");
    Close();
}

TEST(IniProcLauncher, SaveAllCutsTheEntryTo199Bytes)
{
    rig::StartWithFile("[Set Icon]\r\nICON1=C:\\A.EXE,A\r\n", "");
    std::vector<HWND> btns = Buttons();
    ASSERT_EQ(btns.size(), 1u);
    SetWindowTextA(btns[0], std::string(300, 't').c_str());
    SaveButtons();
    std::vector<IniEntry> e = StoredEntries();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].value, "C:\\A.EXE," + std::string(199 - 9, 't'));
    Close();
}

TEST(IniProcLauncher, AddTakesTheFreeKey)
{
    rig::StartWithFile("[Set Icon]\r\nICON1=C:\\A.EXE\r\nICON5=C:\\E.EXE\r\n", "");
    char text[] = "C:\\C.EXE";
    EXPECT_NE(AddButton(text), nullptr);
    EXPECT_EQ(nBtnCount, 3);
    std::vector<IniEntry> e = StoredEntries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2].key, "ICON3");
    EXPECT_EQ(e[2].value, "C:\\C.EXE");
    Close();

    // A first start: no file, no button; the first entry is ICON1.
    rig::StartWithFile("", "");
    EXPECT_EQ(nBtnCount, 0);
    char first[] = "C:\\A.EXE";
    AddButton(first);
    EXPECT_EQ(ReadIni(), "[Set Icon]\r\nICON1=C:\\A.EXE\r\n");
    Close();
}

TEST(IniProcLauncher, DeleteRemovesTheButtonsOwnEntry)
{
    const std::string file = "[Set Icon]\r\nICON1=C:\\A.EXE,one\r\nICON2=C:\\A.EXE,two\r\nICON3=C:\\B.EXE,b\r\n";
    rig::StartWithFile(file, "");
    std::vector<HWND> btns = Buttons();
    ASSERT_EQ(btns.size(), 3u);

    // No entry begins with the text: the file stays as it is.
    hEditBtn = btns[2];
    char none[] = "C:\\Z.EXE";
    EXPECT_EQ(DeleteEditedEntry(none), 1);
    EXPECT_EQ(ReadIni(), file);

    // Two buttons of one command: the second one's entry goes.
    hEditBtn = btns[1];
    char text[] = "C:\\A.EXE";
    EXPECT_EQ(DeleteEditedEntry(text), 1);
    EXPECT_STREQ(text, "C:\\A.EXE");
    EXPECT_EQ(ReadIni(), "[Set Icon]\r\nICON1=C:\\A.EXE,one\r\nICON3=C:\\B.EXE,b\r\n");
    hEditBtn = nullptr;
    Close();
}

// The file's encoding under the Japanese code page: Notepad's UTF-8 without
// a mark shows its typed titles and takes a new entry in UTF-8; a Shift-JIS
// file stays Shift-JIS byte for byte until an entry comes that the code page
// cannot hold, and turns into UTF-16 then.
TEST(IniProcEncoding, EachKindOfFileKeepsItsOwn)
{
    const std::string utf8 = "; mine\r\n[Set Icon]\r\nICON1=C:\\Windows\\notepad.exe,\xE3\x83\xA1\xE3\x83\xA2\xE5\xB8\xB3\r\n"
                             "ICON2=C:\\x\\\xED\x95\x9C.txt,\xED\x95\x9C\r\n";  // メモ帳, 한
    rig::StartWithFile(utf8, "");
    std::vector<HWND> btns = Buttons();
    ASSERT_EQ(btns.size(), 2u);
    EXPECT_EQ(Title(btns[0]), "メモ帳");
    std::string added = "C:\\新規.exe";
    EXPECT_NE(AddButton(added.data()), nullptr);
    EXPECT_EQ(ReadIni(), utf8 + "ICON3=C:\\\xE6\x96\xB0\xE8\xA6\x8F.exe\r\n");
    EXPECT_EQ(SaveButtons(), 1);
    EXPECT_EQ(ReadIni(), utf8 + "ICON3=C:\\\xE6\x96\xB0\xE8\xA6\x8F.exe,\xE6\x96\xB0\xE8\xA6\x8F\r\n");
    Close();

    const std::string sjis = rig::AnsiOf("; 手書き\r\n[Set Icon]\r\nICON1=D:\\ツール\\a.exe,表計算\r\n");
    rig::StartWithFile(sjis, "");
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_NE(AddButton(added.data()), nullptr);
    EXPECT_EQ(ReadIni(), sjis + "ICON2=" + rig::AnsiOf(added) + "\r\n");
    // The first name the code page lacks turns the file into UTF-16, the
    // hand-written line and every entry kept; read again, the same buttons.
    const std::string korean = "C:\\한글 문서.txt,Café 메모";
    std::string text = korean;  // AddButton ends it before its comma
    EXPECT_NE(AddButton(text.data()), nullptr);
    EXPECT_EQ(rig::IniText(), "; 手書き\r\n[Set Icon]\r\nICON1=D:\\ツール\\a.exe,表計算\r\nICON2=" + added +
                                  "\r\nICON3=" + korean + "\r\n");
    EXPECT_EQ(ReadIni().compare(0, 2, "\xFF\xFE"), 0);
    std::string file = ReadIni();
    Close();
    rig::StartWithFile(file, "");
    EXPECT_EQ(rig::TitlesInOrder(), "表計算 新規 Café 메모");
    EXPECT_EQ(ReadBtnCommand(Buttons()[2]), "C:\\한글 문서.txt");
    Close();
}

TEST(IniProcPosition, ReadWriteAndModesBeyondFive)
{
    struct Case {
        std::string file;
        int x, y;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"[Set Pos]\r\nPOS=120,-5\r\n", 120, -5},
        {"[Set Pos]\r\nPOS= 12, 7\r\n", 12, 7},
        {"[Set Pos]\r\nPOS=120\r\n", 120, 0},
        {"[Set Pos]\r\nPOS=ERROR\r\n", 0, 0},
        {"[set pos]\r\npos=-3000,-2000\r\n", -3000, -2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ResetProgram();
        if (!c.file.empty())
            WriteIni(c.file);
        nSavedX = nSavedY = 77;
        EXPECT_EQ(IniProc(INI_READPOS, nullptr), 1);
        EXPECT_EQ(nSavedX, c.x);
        EXPECT_EQ(nSavedY, c.y);
    }

    ResetProgram();
    WriteIni("[Set Icon]\r\nICON1=C:\\A.EXE\r\n");
    nSavedX = -4;
    nSavedY = 300;
    EXPECT_EQ(IniProc(INI_WRITEPOS, nullptr), 1);
    EXPECT_EQ(ReadIni(), "[Set Icon]\r\nICON1=C:\\A.EXE\r\n[Set Pos]\r\nPOS=-4,300\r\n");
    for (unsigned mode : {6u, 7u, 0xFFFFFFFFu})
        EXPECT_EQ(IniProc(mode, nullptr), 1);
    EXPECT_EQ(ReadIni(), "[Set Icon]\r\nICON1=C:\\A.EXE\r\n[Set Pos]\r\nPOS=-4,300\r\n");

    std::string exe = ModulePath(), ini = SettingsPath();
    ASSERT_EQ(ini.size(), exe.size());
    EXPECT_EQ(ini.substr(0, ini.size() - 3), exe.substr(0, exe.size() - 3));
    EXPECT_EQ(ini.substr(ini.size() - 3), "ini");
}

// The offset an older version kept in the file: read back and cleared, the
// rest of the file left alone.
TEST(IniProcPosition, OlderMovedOffsetReadAndCleared)
{
    ResetProgram();
    const std::string file = "[Set Pos]\r\nPOS=10,20\r\n[Set Icon]\r\nICON1=C:\\A.EXE\r\n";
    WriteIni(file);
    int dx = 1, dy = 1;
    EXPECT_FALSE(LoadMovedOffset(dx, dy));
    ClearMovedOffset();  // nothing stored: the file is not touched
    EXPECT_EQ(ReadIni(), file);

    WriteIni("[Set Pos]\r\nPOS=10,20\r\nMOVED=-2048,768\r\n[Set Icon]\r\nICON1=C:\\A.EXE\r\n");
    ASSERT_TRUE(LoadMovedOffset(dx, dy));
    EXPECT_EQ(dx, -2048);
    EXPECT_EQ(dy, 768);
    ClearMovedOffset();
    EXPECT_EQ(ReadIni(), file);
    EXPECT_FALSE(LoadMovedOffset(dx, dy));
}

// The start's one read: while it holds the file, a change by another
// program goes unseen by the reads; a write works from the file as it is, so
// that it keeps that change, and lets go of the held read.
TEST(IniProcPosition, TheStartsHeldReadKeepsNoWriteFromAnOldCopy)
{
    ResetProgram();
    WriteIni("[Set Pos]\r\nPOS=10,20\r\nMOVED=-2048,768\r\n[Set Icon]\r\nICON1=C:\\A.EXE\r\n");
    HoldSettingsRead(true);
    int dx = 0, dy = 0;
    ASSERT_TRUE(LoadMovedOffset(dx, dy));
    WriteIni("[Set Pos]\r\nPOS=30,40\r\nMOVED=-2048,768\r\n[Set Icon]\r\nICON1=C:\\A.EXE\r\n");
    EXPECT_EQ(IniProc(INI_READPOS, nullptr), 1);
    EXPECT_EQ(nSavedX, 10) << "the held read, not the file changed since";
    ClearMovedOffset();
    EXPECT_EQ(ReadIni(), "[Set Pos]\r\nPOS=30,40\r\n[Set Icon]\r\nICON1=C:\\A.EXE\r\n")
        << "the write keeps the other program's change";
    EXPECT_FALSE(LoadMovedOffset(dx, dy)) << "the read after a write finds the file anew";
    EXPECT_EQ(IniProc(INI_READPOS, nullptr), 1);
    EXPECT_EQ(nSavedX, 30);
    HoldSettingsRead(false);
    WriteIni("[Set Pos]\r\nPOS=5,6\r\n");
    EXPECT_EQ(IniProc(INI_READPOS, nullptr), 1);
    EXPECT_EQ(nSavedX, 5) << "no hold: each read reads the file";
}

TEST(IniProcFailure, AFileThatCannotBeWrittenIsToldOnce)
{
    ResetProgram();
    const std::string file = "[Set Pos]\r\nPOS=1,2\r\n";
    WriteIni(file);
    std::string path = SettingsPath();
    // Another program holds the file open: it can be read but not replaced.
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    rig::StartWatch();  // every message box recorded and closed with OK

    nSavedX = 5;
    nSavedY = 6;
    EXPECT_EQ(IniProc(INI_WRITEPOS, nullptr), 1);
    EXPECT_EQ(IniProc(INI_WRITEPOS, nullptr), 1);
    CloseHandle(lock);
    EXPECT_EQ(ReadIni(), file);

    // Now shared with no one, so not even readable: still no second message,
    // and the file keeps what it held.
    lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    char text[] = "C:\\A.EXE";
    AddButton(text);  // no window: no button either
    CloseHandle(lock);
    rig::StopWatch();
    EXPECT_EQ(ReadIni(), file);

    ASSERT_EQ(rig::SeenBoxes().size(), 1u);
    EXPECT_EQ(rig::SeenBoxes()[0].text, Utf8ToWide(path) + L" に\n書き込めません.");
    ResetProgram();
}

}  // namespace
