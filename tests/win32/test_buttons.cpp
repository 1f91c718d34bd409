// The launcher buttons driven in-process: buttons made from the settings file,
// their face, their icons, reordering by a left drag and the double-click.
#include "launcher_rig.h"
#include "platform/layout.h"

#include <vector>

using namespace rig;

namespace {

class Buttons : public ::testing::Test {
protected:
    void SetUp() override { StartWatch(); }
    void TearDown() override
    {
        ClipCursor(nullptr);
        if (hMainWnd)
            Close();
        StopWatch();
    }
};

struct GrowCase {
    const char *args;
    int width, height, panel;
    bool topmost;
};

TEST_F(Buttons, StoredEntriesBecomeButtonsInRowsAndTheWindowGrowsOnce)
{
    const std::vector<GrowCase> cases = {
        {"/c1", 62, 248, 216, true},
        {"/c1 /t2", 62, 248, 216, false},
        {"/c1 /h5 /v2", 102, 268, 216, true},
    };
    for (const GrowCase &c : cases) {
        SCOPED_TRACE(c.args);
        StartWith({"C:\\windows\\system32\\notepad.exe,Memo", "C:\\tools\\run.bat",
                   "\"C:\\windows\\system32\\notepad.exe\" C:\\my docs\\plan.txt"},
                  c.args);
        std::vector<HWND> btns = rig::Buttons();
        ASSERT_EQ(btns.size(), 3u);
        EXPECT_EQ(nBtnCount, 3);
        for (int k = 0; k < 3; k++) {
            char cls[16];
            GetClassNameA(btns[k], cls, sizeof cls);
            EXPECT_STREQ(cls, "IconBtn");
            EXPECT_EQ(GetWindowLongA(btns[k], GWL_ID), 100 + k);
            EXPECT_EQ(InPanel(btns[k]).x, 0);
            EXPECT_EQ(InPanel(btns[k]).y, k * 54);
            RECT rc = WindowRect(btns[k]);
            EXPECT_EQ(rc.right - rc.left, c.width - 2);
            EXPECT_EQ(rc.bottom - rc.top, 54);
        }
        EXPECT_EQ(Title(btns[0]), "Memo");
        EXPECT_EQ(Title(btns[1]), "run");
        EXPECT_EQ(Title(btns[2]), "plan");
        EXPECT_EQ(ReadBtnCommand(btns[0]), "C:\\windows\\system32\\notepad.exe");
        EXPECT_EQ(ReadBtnCommand(btns[1]), "C:\\tools\\run.bat");
        EXPECT_EQ(ReadBtnCommand(btns[2]), "\"C:\\windows\\system32\\notepad.exe\" C:\\my docs\\plan.txt");

        RECT mr = WindowRect(hMainWnd);
        EXPECT_EQ(mr.right - mr.left, c.width);
        EXPECT_EQ(mr.bottom - mr.top, c.height);
        EXPECT_EQ(nWndHeight, c.height);
        RECT pr;
        GetClientRect(hPanelWnd, &pr);
        EXPECT_EQ(pr.right, c.width - 2);
        EXPECT_EQ(pr.bottom, c.panel);
        EXPECT_EQ((GetWindowLongA(hMainWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
        // The panel lies below the screen buttons and the close button.
        EXPECT_NE(GetWindow(hMainWnd, GW_CHILD), hPanelWnd);
        EXPECT_EQ(GetWindow(hPanelWnd, GW_HWNDNEXT), nullptr);

        // The program's own icon, also for a quoted program path; a batch file
        // has none, and Wine's program manager has none either, so the system's.
        ASSERT_TRUE(WaitForIcons());
        HICON app = LoadIconA(nullptr, IDI_APPLICATION);
        HICON i0 = (HICON)(LONG_PTR)GetWindowLongA(btns[0], IBW_ICON);
        HICON i2 = (HICON)(LONG_PTR)GetWindowLongA(btns[2], IBW_ICON);
        EXPECT_NE(i0, nullptr);
        EXPECT_NE(i0, app);
        EXPECT_NE(i2, nullptr);
        EXPECT_NE(i2, app);
        EXPECT_EQ((HICON)(LONG_PTR)GetWindowLongA(btns[1], IBW_ICON), app);
        Close();
    }
    EXPECT_TRUE(SeenBoxes().empty());
}

TEST_F(Buttons, IconsArriveAfterTheWindowIsShown)
{
    // The window is up and no button has taken its icon yet; then each has
    // its own, and the buttons without one share one fallback icon.
    ResetProgram();
    WriteIni("[Set Icon]\r\nICON1=C:\\windows\\system32\\notepad.exe,A\r\nICON2=C:\\tools\\run.bat,B\r\n"
             "ICON3=C:\\nowhere\\missing.exe,C\r\n");
    ASSERT_TRUE(StartMainWindow(GetModuleHandleA(nullptr), "/c1", SW_SHOWNORMAL));
    HICON app = LoadIconA(nullptr, IDI_APPLICATION);
    std::vector<HWND> btns = rig::Buttons();
    ASSERT_EQ(btns.size(), 3u);
    EXPECT_TRUE(IsWindowVisible(hMainWnd));
    for (HWND b : btns)
        EXPECT_EQ(GetWindowLongA(b, IBW_ICON), 0);
    ASSERT_TRUE(WaitForIcons());
    HICON own = (HICON)(LONG_PTR)GetWindowLongA(btns[0], IBW_ICON);
    EXPECT_NE(own, nullptr);
    EXPECT_NE(own, app);
    EXPECT_EQ(GetWindowLongA(btns[1], IBW_ICON), GetWindowLongA(btns[2], IBW_ICON));
}

TEST_F(Buttons, RowsBelowTheViewComeAfterTheWindowShowsAndInOrder)
{
    // Thirty stored buttons, more than the window can show: the start makes
    // the rows it shows before it shows and the rest after, while they
    // already count. A new button, or a rewrite of the stored entries, before
    // they are all made has them made first: nothing comes out of order.
    std::string ini = "[Set Pos]\r\nPOS=0,0\r\n[Set Icon]\r\n", titles;
    for (int k = 0; k < 30; k++) {
        ini += "ICON" + std::to_string(k + 1) + "=C:\\x\\b" + std::to_string(k) + ".exe,T" + std::to_string(k) + "\r\n";
        titles += (k ? " T" : "T") + std::to_string(k);
    }
    for (int rewrite = 0; rewrite < 2; rewrite++) {
        SCOPED_TRACE(rewrite ? "rewrite" : "new button");
        ResetProgram();
        WriteIni(ini);
        ASSERT_TRUE(StartMainWindow(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL));
        int workBottom = WorkAreaOf(hMainWnd).bottom;
        ASSERT_LT(MostRowsShown(1, 0, workBottom), 30);
        EXPECT_TRUE(IsWindowVisible(hMainWnd));
        EXPECT_EQ(nBtnCount, 30);
        EXPECT_EQ(ButtonsMade(), MostRowsShown(1, 0, workBottom));
        EXPECT_EQ(WindowRect(hMainWnd).bottom, FittedWindowHeight(1, 30, 0, workBottom));
        std::string want = titles;
        if (rewrite) {
            SaveButtons();
            EXPECT_EQ(ReadIni(), ini);
        } else {
            char text[] = "C:\\x\\new.exe,New";
            ASSERT_NE(AddButton(text), nullptr);
            EXPECT_EQ(ReadIni(), ini + "ICON31=C:\\x\\new.exe,New\r\n");
            want += " New";
        }
        EXPECT_EQ(ButtonsMade(), nBtnCount);
        EXPECT_EQ(TitlesInOrder(), want);
        std::vector<HWND> btns = rig::Buttons();
        for (size_t k = 0; k < btns.size(); k++)
            EXPECT_EQ(InPanel(btns[k]).y, (int)k * 54) << "button " << k;
        Close();
    }

    // Left alone, the start makes them all, in their rows.
    ResetProgram();
    WriteIni(ini);
    ASSERT_TRUE(StartMainWindow(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL));
    ASSERT_TRUE(WaitForLaterButtons());
    EXPECT_EQ(TitlesInOrder(), titles);
    std::vector<HWND> btns = rig::Buttons();
    for (size_t k = 0; k < btns.size(); k++) {
        EXPECT_EQ(InPanel(btns[k]).y, (int)k * 54) << "button " << k;
        EXPECT_EQ(GetWindowLongA(btns[k], GWL_ID), 100 + (int)k);
    }
    EXPECT_EQ(ReadIni(), ini);
}

TEST_F(Buttons, OneOrTwoStoredEntriesAndOverlongOnes)
{
    // One entry keeps the start-up size; two grow the window to 194.
    StartWith({"C:\\a.exe"});
    EXPECT_EQ(WindowRect(hMainWnd).bottom - WindowRect(hMainWnd).top, 140);
    Close();
    StartWith({"C:\\a.exe", "C:\\b.exe"});
    EXPECT_EQ(WindowRect(hMainWnd).bottom - WindowRect(hMainWnd).top, 194);
    Close();

    // Texts longer than a button keeps are cut, never refused.
    std::string command = "C:\\" + std::string(170, 'c') + ".exe";
    StartWith({command + "," + std::string(120, 't')});
    ASSERT_EQ(nBtnCount, 1);
    EXPECT_EQ(ReadBtnCommand(rig::Buttons()[0]), command.substr(0, 151));
    // The settings file reads entries of up to 199 bytes: what is left of
    // the title after the command and its comma.
    EXPECT_EQ(Title(rig::Buttons()[0]), std::string(199 - command.size() - 1, 't'));
}

// ---- the face ----

constexpr DWORD kGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0x000000;

// Counts the pixels of a rectangle (x0 <= x < x1, y0 <= y < y1) that are not c.
static int NotColour(const Pixels &p, int x0, int y0, int x1, int y1, DWORD c)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += p.at(x, y) != c;
    return n;
}

TEST_F(Buttons, FaceEdgesIconAndTitleAtTheirPixels)
{
    StartWith({"C:\\tools\\run.bat,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"});
    HWND btn = rig::Buttons().at(0);
    InvalidateRect(btn, nullptr, FALSE);
    UpdateWindow(btn);
    Pixels p = Grab(btn);
    const int W = p.w, H = p.h;
    ASSERT_EQ(W, 60);
    ASSERT_EQ(H, 54);

    EXPECT_EQ(NotColour(p, 0, 0, W, 2, kWhite), 0) << "rows 0 and 1 white";
    EXPECT_EQ(NotColour(p, 0, 0, 2, H - 2, kWhite), 0) << "columns 0 and 1 white down to row H-3";
    EXPECT_EQ(NotColour(p, 0, H - 2, W, H, kBlack), 0) << "rows H-2 and H-1 black";
    EXPECT_EQ(NotColour(p, W - 2, 3, W, H, kBlack), 0) << "columns W-2 and W-1 black from row 3";
    EXPECT_EQ(p.at(W - 2, 2), kGrey);
    EXPECT_EQ(p.at(W - 1, 2), kGrey);
    EXPECT_EQ(NotColour(p, 2, 2, W - 2, 3, kGrey), 0) << "row 2 is face";
    EXPECT_EQ(NotColour(p, 2, 2, 4, H - 2, kGrey), 0) << "columns 2 and 3 are face";

    // The icon stands at (4, 4), 32 x 32; around it the face.
    EXPECT_GT(NotColour(p, 4, 4, 36, 36, kGrey), 0);
    EXPECT_EQ(NotColour(p, 36, 3, W - 2, 38, kGrey), 0);
    EXPECT_EQ(NotColour(p, 2, 36, W - 2, 38, kGrey), 0);

    // The title: black on white in the 12 rows standing on y = 50, clipped to
    // x = 4 .. W-5.
    int black = 0, white = 0;
    for (int y = 38; y < 50; y++)
        for (int x = 4; x < W - 4; x++) {
            black += p.at(x, y) == kBlack;
            white += p.at(x, y) == kWhite;
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(NotColour(p, W - 4, 3, W - 2, H - 2, kGrey), 0) << "a long title stops at x = W-5";
    EXPECT_EQ(NotColour(p, 2, 50, W - 2, H - 2, kGrey), 0) << "nothing below y = 50";
}

TEST_F(Buttons, ThePanelDrawsTheFacesOfItsButtonsInItsOwnPaint)
{
    StartWith({"C:\\tools\\run.bat,Run", "C:\\tools\\edit.exe,Edit", "C:\\tools\\third.bat,Third"});
    ExpectParentDrawsFaces(hPanelWnd, rig::Buttons());
}

// The main window's paint draws the panel and, through it, the panel's
// buttons, each at its place.
TEST_F(Buttons, TheMainWindowDrawsThePanelAndItsButtonsInItsOwnPaint)
{
    StartWith({"C:\\tools\\run.bat,Run", "C:\\tools\\edit.exe,Edit", "C:\\tools\\third.bat,Third"});
    std::vector<HWND> kids = rig::Buttons();
    kids.push_back(hPanelWnd);
    ExpectParentDrawsFaces(hMainWnd, kids);
}

// ---- dragging ----

// The mouse as the system would report it to the captured button: the cursor
// really moved there (the button reads it back), lParam in the button's
// client coordinates.
static LPARAM ClientParam(HWND btn, POINT screen)
{
    ScreenToClient(btn, &screen);
    return MAKELPARAM(screen.x, screen.y);
}

static POINT Cursor()
{
    POINT p;
    GetCursorPos(&p);
    return p;
}

// Press at (10, 10) of the button.
static void Press(HWND btn)
{
    RECT rc = WindowRect(btn);
    SetCursorPos(rc.left + 10, rc.top + 10);
    Pump();
    SendMessageA(btn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
}

static void MoveBy(HWND btn, int dx, int dy, WPARAM keys = MK_LBUTTON)
{
    POINT p = Cursor();
    SetCursorPos(p.x + dx, p.y + dy);
    SendMessageA(btn, WM_MOUSEMOVE, keys, ClientParam(btn, Cursor()));
}

// A move that puts the grabbed button's top edge at y = top of the panel.
static void MoveTopTo(HWND btn, int top, WPARAM keys = MK_LBUTTON)
{
    POINT p = {10, top + 10};
    ClientToScreen(hPanelWnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(btn, WM_MOUSEMOVE, keys, ClientParam(btn, Cursor()));
}

static void Release(HWND btn, WPARAM keys = 0)
{
    SendMessageA(btn, WM_LBUTTONUP, keys, ClientParam(btn, Cursor()));
}

static HWND ByTitle(const char *title)
{
    for (HWND b : rig::Buttons())
        if (Title(b) == title)
            return b;
    return nullptr;
}

// Four buttons P, Q, R, S; entries without a title, so that every rewrite
// of the file shows.
static void StartPQRS()
{
    StartWith({"C:\\x\\P.exe", "C:\\x\\Q.exe", "C:\\x\\R.exe", "C:\\x\\S.exe"});
}

struct DragCase {
    const char *button;
    int top;
    const char *order;
};

TEST_F(Buttons, DragsReorderAsTheWorkedExample)
{
    const std::vector<DragCase> cases = {
        {"Q", 120, "P R Q S"},
        {"Q", 230, "P R S Q"},
        {"R", 20, "P R Q S"},
        {"R", 60, "P Q R S"},
        {"R", -15, "R P Q S"},
        {"P", 54, "Q P R S"},
        // The row boundaries: up by 54 keeps the row, by 55 moves up one;
        // down by 53 keeps it, by 54 moves down one.
        {"R", 108 - 54, "P Q R S"},
        {"R", 108 - 55, "P R Q S"},
        {"Q", 54 + 53, "P Q R S"},
        {"Q", 54 + 54, "P R Q S"},
        {"P", 53, "P Q R S"},
        {"Q", 0, "P Q R S"},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " to " + std::to_string(c.top));
        StartPQRS();
        HWND btn = ByTitle(c.button);
        ASSERT_NE(btn, nullptr);
        Press(btn);
        RECT clip;
        GetClipCursor(&clip);
        RECT main = WindowRect(hMainWnd);
        EXPECT_TRUE(EqualRect(&clip, &main)) << "the cursor is kept on the main window";
        for (int i = 0; i < 5; i++)
            MoveBy(btn, 1, 0);
        MoveTopTo(btn, c.top);
        EXPECT_EQ(InPanel(btn).y, c.top) << "the button follows the cursor";
        EXPECT_EQ(rig::Buttons()[0], btn) << "raised while it follows";
        Release(btn);
        EXPECT_EQ(nDragCount, -1);
        GetClipCursor(&clip);
        EXPECT_EQ(clip.right - clip.left, nScreenWidth) << "the cursor is free again";

        EXPECT_EQ(TitlesInOrder(), c.order);
        std::vector<HWND> btns = rig::Buttons();
        for (size_t k = 0; k < btns.size(); k++) {
            EXPECT_EQ(InPanel(btns[k]).y, (int)k * 54);
            EXPECT_EQ(InPanel(btns[k]).x, 0);
        }
        std::vector<std::string> want;
        std::string order = c.order;
        for (size_t k = 0; k < 4; k++) {
            std::string t(1, order[k * 2]);
            want.push_back("ICON" + std::to_string(k + 1) + "=C:\\x\\" + t + ".exe," + t);
        }
        EXPECT_EQ(StoredEntries(), want);
        Close();
    }
}

// A right-click while the left button drags a launcher button is ignored: no
// dialog, the drag keeps its capture and clip, and the left release ends it
// as usual (before, the right release freed the capture but left the cursor
// clipped to the main window and opened the dialog out of its reach).
TEST_F(Buttons, ARightClickDuringALeftDragIsIgnored)
{
    for (int moves : {2, 7}) {
        SCOPED_TRACE(moves);
        StartPQRS();
        HWND q = ByTitle("Q");
        Press(q);
        for (int i = 0; i < moves; i++)
            MoveBy(q, 0, moves > 5 ? 10 : 1);
        int count = nDragCount;
        SendMessageA(q, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(10, 10));
        SendMessageA(q, WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_TRUE(SeenBoxes().empty()) << "no dialog";
        EXPECT_EQ(GetCapture(), q) << "the drag keeps the mouse";
        EXPECT_EQ(nDragCount, count);
        RECT clip, main = WindowRect(hMainWnd);
        GetClipCursor(&clip);
        EXPECT_TRUE(EqualRect(&clip, &main));
        Release(q);
        EXPECT_EQ(nDragCount, -1);
        EXPECT_EQ(GetCapture(), nullptr);
        GetClipCursor(&clip);
        EXPECT_EQ(clip.right - clip.left, nScreenWidth) << "the cursor is free again";
        EXPECT_EQ(TitlesInOrder(), moves > 5 ? "P R Q S" : "P Q R S");
        // After the drag a right-click opens the dialog again.
        SendMessageA(q, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        SendMessageA(q, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        ASSERT_EQ(SeenBoxes().size(), 1u);
        EXPECT_EQ(SeenBoxes()[0].caption, L"ボタン変更");
        Close();
        StartWatch();
    }
}

TEST_F(Buttons, ShortPressesChangeNothingFiveMovesRewriteInPlace)
{
    for (int moves : {0, 4}) {
        SCOPED_TRACE(moves);
        StartPQRS();
        std::string before = ReadIni();
        HWND q = ByTitle("Q");
        Press(q);
        for (int i = 0; i < moves; i++)
            MoveBy(q, 3, 7);
        Release(q);
        EXPECT_EQ(nDragCount, -1);
        EXPECT_EQ(TitlesInOrder(), "P Q R S");
        EXPECT_EQ(InPanel(q).y, 54);
        EXPECT_EQ(ReadIni(), before) << "nothing written";
        Close();
    }

    // Exactly five moves: the button never followed, the order stays, and the
    // file is rewritten from the buttons (titles now stored).
    StartPQRS();
    HWND q = ByTitle("Q");
    Press(q);
    for (int i = 0; i < 5; i++)
        MoveBy(q, 3, 7);
    EXPECT_EQ(InPanel(q).y, 54);
    Release(q);
    EXPECT_EQ(TitlesInOrder(), "P Q R S");
    EXPECT_EQ(StoredEntries(), (std::vector<std::string>{"ICON1=C:\\x\\P.exe,P", "ICON2=C:\\x\\Q.exe,Q",
                                                          "ICON3=C:\\x\\R.exe,R", "ICON4=C:\\x\\S.exe,S"}));
}

TEST_F(Buttons, ShiftOrCtrlHeldAfterTheFifthMoveLeavesTheButtonWhereItStood)
{
    for (WPARAM keys : {(WPARAM)(MK_LBUTTON | MK_SHIFT), (WPARAM)(MK_LBUTTON | MK_CONTROL)}) {
        SCOPED_TRACE(keys);
        StartPQRS();
        HWND q = ByTitle("Q");
        Press(q);
        for (int i = 0; i < 5; i++)
            MoveBy(q, 1, 0, keys);  // keys do not matter while counting
        EXPECT_EQ(InPanel(q).y, 54);
        MoveTopTo(q, 120);
        MoveTopTo(q, 230, keys);
        EXPECT_EQ(InPanel(q).y, 120);
        Release(q, keys & ~MK_LBUTTON);
        // Reordered from where it last stood (top 120), not from the cursor.
        EXPECT_EQ(TitlesInOrder(), "P R Q S");
        Close();
    }
}

// ---- running a button's command ----

static void DoubleClick(HWND btn)
{
    Press(btn);
    Release(btn);
    SendMessageA(btn, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    Release(btn);
}

// The rows of a panel that does not hold them all: the wheel scrolls them, a
// button that a scroll left out of view comes to its row when the panel
// grows, and the last button and the free row can be scrolled to.
TEST_F(Buttons, ScrolledRowsStayInTheirPlaces)
{
    std::vector<std::string> entries;
    for (int k = 0; k < 20; k++)
        entries.push_back("C:\\x\\b" + std::to_string(k) + ".exe");
    ResetProgram();
    std::string ini = "[Set Pos]\r\nPOS=0,100\r\n[Set Icon]\r\n";
    for (size_t i = 0; i < entries.size(); i++)
        ini += "ICON" + std::to_string(i + 1) + "=" + entries[i] + "\r\n";
    WriteIni(ini);
    ASSERT_TRUE(StartMainWindow(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL));
    ASSERT_TRUE(WaitForLaterButtons());
    std::vector<HWND> btns = rig::Buttons();
    ASSERT_EQ(btns.size(), 20u);
    RECT main = WindowRect(hMainWnd);
    int workBottom = GetSystemMetrics(SM_CYSCREEN);  // no taskbar here
    ASSERT_EQ(main.top, 100);
    int rows = (workBottom - 100 - 32) / 54;
    EXPECT_EQ(main.bottom - main.top, 32 + rows * 54);

    // Every button in view stands in its row from the first one shown.
    auto expectRowsFrom = [&](int first) {
        RECT panel;
        GetClientRect(hPanelWnd, &panel);
        for (int k = 0; k < 20; k++) {
            int y = InPanel(btns[k]).y, want = (k - first) * 54;
            if (want + 54 > 0 && want < panel.bottom)
                EXPECT_EQ(y, want) << "button " << k << " from row " << first;
            else if (want < 0)
                EXPECT_LT(y + 54, 1) << "button " << k << " above the view";
            else
                EXPECT_GE(y, panel.bottom) << "button " << k << " below the view";
        }
    };
    SendMessageA(hPanelWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    expectRowsFrom(1);
    SendMessageA(hPanelWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-60), 0);  // half a notch: no row yet
    expectRowsFrom(1);
    SendMessageA(hPanelWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-60), 0);
    expectRowsFrom(2);
    SendMessageA(hPanelWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), 0);
    expectRowsFrom(1);

    // Moved to the top, the window grows by the rows that fit there: the
    // buttons the scroll left below the view come to their rows.
    int topRows = (workBottom - 32) / 54;
    ASSERT_GT(topRows, rows);
    SetWindowPos(hMainWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ApplyWindowSizeRule(nBtnCount);
    Pump();
    EXPECT_EQ(WindowRect(hMainWnd).bottom - WindowRect(hMainWnd).top, 32 + topRows * 54);
    expectRowsFrom(1);

    // The wheel turned far down shows the last button and the free row.
    SendMessageA(hPanelWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-40 * WHEEL_DELTA)), 0);
    expectRowsFrom(21 - topRows);
    RECT panel;
    GetClientRect(hPanelWnd, &panel);
    EXPECT_EQ(InPanel(btns[19]).y + 2 * 54, panel.bottom);
}

TEST_F(Buttons, DoubleClickRunsTheWholeCommand)
{
    std::string out = TestDir() + "ran.txt";
    std::string plain = WriteRecorder(TestDir() + "zvrun", out);
    std::string blank = WriteRecorder(TestDir() + "zv run", out);
    // The program part of a quoted command line runs from a folder with a blank.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {plain + " one two", "one two"},
        {"\"" + blank + "\" three", "three"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        DeleteFileA(out.c_str());
        StartWith({c.first + ",Rec"});
        DoubleClick(rig::Buttons().at(0));
        std::string got;
        EXPECT_TRUE(PumpUntil([&] { return ReadWholeFile(out, got) && got.find('\n') != std::string::npos; }));
        EXPECT_EQ(got.substr(0, got.find_first_of("\r\n")), c.second);
        EXPECT_TRUE(SeenBoxes().empty());
        Close();
    }
}

struct FailCase {
    const char *what;
    std::string command;
    const wchar_t *text;
};

TEST_F(Buttons, DoubleClickTellsWhyAProgramDidNotStart)
{
    std::string bad = TestDir() + "notanexe.exe";
    WriteFileText(bad, "just text\r\n");
    const std::vector<FailCase> cases = {
        {"missing program", TestDir() + "missing.exe arg", L"指定されたファイルが見つかりません."},
        {"not an executable", bad, L"実行ファイルが無効です."},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.what);
        StartWith({c.command + ",X"});
        HWND btn = rig::Buttons().at(0);
        // A plain click runs nothing.
        Press(btn);
        Release(btn);
        EXPECT_TRUE(SeenBoxes().empty());
        DoubleClick(btn);
        ASSERT_EQ(SeenBoxes().size(), 1u);
        EXPECT_EQ(SeenBoxes()[0].caption, L"Error");
        EXPECT_EQ(SeenBoxes()[0].text, c.text);
        EXPECT_EQ(SeenBoxes()[0].owner, hMainWnd);
        Close();
        StartWatch();
    }
}

}  // namespace
