// Launcher entries, command lines and the reorder arithmetic.
//
// An entry text is a command line, optionally followed by a comma and a title.
// The split is at the last comma, so a command line may hold commas; a title
// may not, and JoinEntry stores each of its commas as the byte kTitleComma,
// which a user cannot type, so that the title reads back unchanged. Every scan
// goes byte by byte; the code page's characters are not decoded.
#include "launcher/entry.h"

#include <algorithm>

namespace {

// Stands for a comma inside a stored title.
constexpr char kTitleComma = '\x01';

// A title taken from a command line that has none: the file name of the text
// without directory and extension.
//   a dot with a backslash before it: the bytes strictly between the two;
//   a dot with no backslash before it: the bytes before the dot;
//   no dot: the bytes after the last backslash, or the whole text.
std::string TitleFromCommand(std::string_view text)
{
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        size_t slash = text.rfind('\\');
        if (slash == std::string_view::npos)
            return std::string(text);
        return std::string(text.substr(slash + 1));
    }
    size_t slash = dot == 0 ? std::string_view::npos : text.rfind('\\', dot - 1);
    if (slash == std::string_view::npos)
        return std::string(text.substr(0, dot));
    return std::string(text.substr(slash + 1, dot - slash - 1));
}

std::string Cut(std::string s, size_t limit)
{
    if (s.size() > limit)
        s.resize(limit);
    return s;
}

}  // namespace

Entry SplitEntry(std::string_view text)
{
    // The stored text is a C string; nothing after a NUL belongs to it.
    text = text.substr(0, text.find('\0'));
    Entry e;
    size_t comma = text.rfind(',');
    if (comma == std::string_view::npos) {
        e.command = std::string(text);
        e.title = TitleFromCommand(text);
    } else {
        e.command = std::string(text.substr(0, comma));
        e.title = std::string(text.substr(comma + 1));
        std::replace(e.title.begin(), e.title.end(), kTitleComma, ',');
    }
    // A hand-edited or old settings file may hold longer texts; cut them to
    // what a button keeps rather than lose the entry.
    e.command = Cut(std::move(e.command), kMaxCommand);
    e.title = Cut(std::move(e.title), kMaxTitle);
    return e;
}

std::string JoinEntry(std::string_view command, std::string_view title)
{
    std::string text(command);
    text += ',';
    size_t start = text.size();
    text += title;
    std::replace(text.begin() + start, text.end(), ',', kTitleComma);
    return text;
}

std::string ProgramPart(std::string_view command)
{
    if (!command.empty() && command[0] == '"') {
        size_t close = command.find('"', 1);
        if (close == std::string_view::npos)
            return std::string(command);
        return std::string(command.substr(0, close + 1));
    }
    return std::string(command.substr(0, command.find(' ')));
}

std::string IconPath(std::string_view command)
{
    std::string program = ProgramPart(command);
    if (!program.empty() && program[0] == '"') {
        program.erase(0, 1);
        if (!program.empty() && program.back() == '"')
            program.pop_back();
    }
    return program;
}

// While the button is dragged it is the panel's first child; the release walks
// r children from the first and puts the button after the one it reaches, at
// the bottom when the walk runs out, at the top when the button's top edge is
// above the panel. Seen as rows, that is row r (row 0 for a walk of none),
// limited to the last row. Moving up needs one pixel more than a whole row,
// hence the r + 1.
int ReorderTarget(int nButtons, int dragRow, int top)
{
    if (top < 0)
        return 0;
    int r = top / kRowHeight;
    if (r < dragRow)
        r = r + 1;
    return std::max(0, std::min(r, nButtons - 1));
}
