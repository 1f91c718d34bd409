// Launcher entries, command lines and the reorder arithmetic: pure logic.
#pragma once
#include <string>
#include <string_view>

constexpr int kRowHeight = 54;       // one launcher row
constexpr int kCommandBlock = 152;   // bytes of a button's command block
constexpr int kMaxCommand = 151;     // longest command line a button keeps
constexpr int kMaxTitle = 103;       // longest title taken from an entry

struct Entry {
    std::string command;
    std::string title;
};
// Splits a stored entry text at its last comma into command line and title;
// without a comma the title comes from the command line's file name. Texts
// longer than a button keeps are cut (command 151, title 103 bytes).
Entry SplitEntry(std::string_view text);
// The text stored for a button: command, comma, title (a comma in the title is
// kept so that SplitEntry gives the same title back).
std::string JoinEntry(std::string_view command, std::string_view title);

// The program part of a command line: up to its first blank, or, when it
// begins with a quotation mark, up to and including the next one.
std::string ProgramPart(std::string_view command);
// The file whose icon the button shows: the program part without its marks.
std::string IconPath(std::string_view command);

// Row a dragged button ends in: nButtons buttons, pressed in dragRow, released
// with its top edge at top (panel coordinates).
int ReorderTarget(int nButtons, int dragRow, int top);
