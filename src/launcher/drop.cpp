// What becomes of a dropped file, and the lines that run programs.
//
// ClassifyDrop turns a path dropped on the panel's free part into the command
// text of a new button, or refuses it with the message to show: it looks at the
// path's last dot, asks the file associations for the extension's type and the
// type's open command, and drops the command's trailing placeholder for the
// file. MakeRunLine builds the line that runs a file dropped on a button with
// the button's program. A path with a blank is put in quotation marks wherever
// it goes into a line, so that the system does not take a prefix of it for the
// program; paths without a blank go in as they are.
#include "launcher/drop.h"

#include "launcher/entry.h"

const char kMsgNotExecutable[] = " は\n実行可能なファイルではありません.";
const char kMsgNoAssociation[] =
    " は\n関係付けられたアプリケーションがありません.\nファイルマネージャ等で関連付けを行って下さい.";
const char kMsgPathTooLong[] = " は\nパスが長すぎます.";
const char kMsgCommandTooLong[] = " は\nコマンドラインが長すぎます.";
const char kMsgFileNotFound[] = "指定されたファイルが見つかりません.";
const char kMsgPathNotFound[] = "指定されたパスが見つかりません.";
const char kMsgBadExe[] = "実行ファイルが無効です.";

namespace {

// The path as it goes into a line: quoted when it holds a blank.
std::string LinePath(std::string_view path)
{
    if (path.find(' ') == std::string_view::npos)
        return std::string(path);
    return "\"" + std::string(path) + "\"";
}

// Extensions that run without an association. Three bytes, case as written:
// a longer tail that begins with one passes, mixed case does not.
bool IsExecutableTail(std::string_view tail)
{
    static const char *const kTails[] = {"exe", "EXE", "com", "COM", "bat", "BAT"};
    std::string_view head = tail.substr(0, 3);
    for (const char *t : kTails) {
        if (head == t)
            return true;
    }
    return false;
}

// Drops the file's placeholder from the end of an open command, with the one
// byte in front of it (normally a blank). size is what the association store
// reports for the command, its NUL included: the placeholder must end just
// before position size - 1. Commands that end otherwise stay as they are.
std::string CutPlaceholder(const std::string &command, int size)
{
    static const char *const kPlaceholders[] = {"%1", "\"%1\"", "%L", "\"%L\""};
    std::string v = command;
    for (const char *p : kPlaceholders) {
        int len = static_cast<int>(std::string_view(p).size());
        // Where the placeholder would begin; worked out wider than int, as the
        // reported size may be anything down to INT_MIN.
        long long start = static_cast<long long>(size) - 1 - len;
        if (start < 1 || start + len > static_cast<long long>(command.size()))
            continue;
        if (command.compare(static_cast<size_t>(start), len, p) == 0) {
            v = command.substr(0, static_cast<size_t>(start) - 1);
            break;
        }
    }
    return v.substr(0, v.find('\0'));  // the command ends at its NUL
}

DropResult Refuse(DropKind kind, std::string_view path)
{
    return DropResult{kind, std::string(path)};
}

// The command text when the type gives no open command to use: an executable
// runs by its path alone, anything else has no application.
DropResult WithoutAssociation(std::string_view path, std::string_view tail)
{
    if (IsExecutableTail(tail))
        return DropResult{DropKind::Command, LinePath(path)};
    return Refuse(DropKind::NoAssociation, path);
}

}  // namespace

DropResult ClassifyDrop(std::string_view path, const AssocLookup &assoc)
{
    path = path.substr(0, path.find('\0'));
    if (path.size() > static_cast<size_t>(kMaxDropPath))
        return Refuse(DropKind::PathTooLong, path);
    // The last dot of the whole path, also when it is in a directory's name.
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return Refuse(DropKind::NotExecutable, path);
    std::string ext(path.substr(dot));
    std::string_view tail = path.substr(dot + 1);

    std::string type;
    if (!assoc.QueryFileType || !assoc.QueryFileType(ext, type))
        return WithoutAssociation(path, tail);
    // A registered type without a readable open command is treated like an
    // extension that is not registered.
    std::string open;
    int size = 0;
    if (!assoc.QueryOpenCommand || !assoc.QueryOpenCommand(type, open, size))
        return WithoutAssociation(path, tail);

    std::string text = CutPlaceholder(open, size) + " " + LinePath(path);
    // A button keeps at most kMaxCommand bytes; a longer text is refused, not cut.
    if (text.size() > static_cast<size_t>(kMaxCommand))
        return Refuse(DropKind::CommandTooLong, path);
    return DropResult{DropKind::Command, text};
}

std::string MakeRunLine(std::string_view command, std::string_view path)
{
    return ProgramPart(command) + " " + LinePath(path);
}

const char *DropMessage(DropKind kind)
{
    switch (kind) {
    case DropKind::NotExecutable: return kMsgNotExecutable;
    case DropKind::NoAssociation: return kMsgNoAssociation;
    case DropKind::PathTooLong: return kMsgPathTooLong;
    case DropKind::CommandTooLong: return kMsgCommandTooLong;
    case DropKind::Command: break;
    }
    return nullptr;
}

const char *ExecMessage(unsigned result)
{
    switch (result) {
    case 2: return kMsgFileNotFound;
    case 3: return kMsgPathNotFound;
    case 11: return kMsgBadExe;
    }
    return nullptr;
}
