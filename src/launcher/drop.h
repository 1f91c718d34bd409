// What becomes of a dropped file, and the lines that run programs: pure logic.
#pragma once
#include <functional>
#include <string>
#include <string_view>

constexpr int kMaxDropPath = 149;  // longest dropped path taken

// The file associations, as the system's registry or a test's table gives them.
struct AssocLookup {
    // extension with its dot, as in the path -> the file type's name
    std::function<bool(const std::string &ext, std::string &type)> QueryFileType;
    // file type -> its open command and the size the store reports (NUL included)
    std::function<bool(const std::string &type, std::string &command, int &size)> QueryOpenCommand;
};

enum class DropKind {
    Command,        // text is the command text of a new button
    NotExecutable,  // text is the path; message kMsgNotExecutable
    NoAssociation,  // text is the path; message kMsgNoAssociation
    PathTooLong,    // text is the path; message kMsgPathTooLong
    CommandTooLong, // text is the path; message kMsgCommandTooLong
};
struct DropResult {
    DropKind kind;
    std::string text;
};
DropResult ClassifyDrop(std::string_view path, const AssocLookup &assoc);

// The line that runs a file dropped on a button with the button's program.
std::string MakeRunLine(std::string_view command, std::string_view path);

// The messages, UTF-8. The drop texts follow the path they name.
extern const char kMsgNotExecutable[];   // " は\n実行可能なファイルではありません."
extern const char kMsgNoAssociation[];   // " は\n関係付けられたアプリケーションがありません.\n..."
extern const char kMsgPathTooLong[];     // " は\nパスが長すぎます."
extern const char kMsgCommandTooLong[];  // " は\nコマンドラインが長すぎます."
extern const char kMsgFileNotFound[];    // "指定されたファイルが見つかりません."
extern const char kMsgPathNotFound[];    // "指定されたパスが見つかりません."
extern const char kMsgBadExe[];          // "実行ファイルが無効です."
const char *DropMessage(DropKind kind);        // the text for a refused file
const char *ExecMessage(unsigned result);      // the text for a WinExec result, or nullptr
