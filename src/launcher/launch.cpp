// The system's program start for the launcher: a command line becomes a
// started program.
//
// CreateProcess reads the line as WinExec did (WinExec is CreateProcess and a
// wait), but this start does not wait: WinExec returns only when the new
// program first asks for input, or after 30 seconds, and the launcher and the
// screens would stand still that long for a program slow to start
// (https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-winexec).
// A program whose manifest asks for elevation is refused by CreateProcess
// with ERROR_ELEVATION_REQUIRED; the shell's "runas" verb starts it, after
// Windows has asked the user; so does a shortcut's program that asks to run
// as administrator, at once. The line goes to the system in UTF-16, as the
// program holds it: no name is changed into the code page's on the way.
#include "platform/state.h"

#include "launcher/launch.h"
#include "launcher/drop.h"
#include "launcher/entry.h"
#include "launcher/shell.h"

#include <vector>


namespace {

LaunchOutcome FailedWith(DWORD error)
{
    if (error == kErrorCancelled)
        return LaunchOutcome{LaunchOutcome::Declined, error};
    return LaunchOutcome{LaunchOutcome::Failed, error};
}

// The program part of the line as a file and the rest as its arguments.
LaunchOutcome StartElevated(const std::string &line, const std::string &folder)
{
    std::wstring file = Utf8ToWide(IconPath(line));
    std::string rest = line.substr(ProgramPart(line).size());
    size_t from = rest.find_first_not_of(' ');
    std::wstring args = Utf8ToWide(from == std::string::npos ? std::string() : rest.substr(from));
    std::wstring dir = Utf8ToWide(folder);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;  // failures come back here, told once
    info.hwnd = hMainWnd;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = args.empty() ? nullptr : args.c_str();
    info.lpDirectory = dir.empty() ? nullptr : dir.c_str();
    info.nShow = SW_SHOWDEFAULT;
    if (!ShellExecuteWith(&info))
        return FailedWith(GetLastError());
    return LaunchOutcome{};
}

bool IsFolderThere(const std::string &folder)
{
    DWORD attrs = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Utf8ToWide(folder).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsThere(const std::string &path)
{
    return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The place's folder (its variables expanded, moved with the program as the
// line's paths are), when it is there; else the folder the program part
// names, when it is there; else none, and the program starts in this
// program's folder, as WinExec started every one.
std::string WorkingFolder(const std::string &line, const StartPlace &place)
{
    std::string own = IconPath(RunLine("\"" + place.folder + "\""));  // one path, blanks and all
    if (IsFolderThere(own))
        return own;
    std::string folder = ProgramFolder(line);
    return IsFolderThere(folder) ? folder : std::string();
}

}  // namespace

std::string ExpandVariables(const std::string &text)
{
    if (text.find('%') == std::string::npos)
        return text;
    std::wstring wide = Utf8ToWide(text);
    std::vector<wchar_t> buf(512);
    for (;;) {
        DWORD n = ExpandEnvironmentStringsW(wide.c_str(), buf.data(), (DWORD)buf.size());
        if (n == 0)
            return text;
        if (n <= buf.size())
            return WideToUtf8(buf.data());
        buf.resize(n);
    }
}

std::string RunLine(const std::string &line)
{
    std::string module = ModulePath();
    std::string drive = module.size() > 2 && module[1] == ':' ? module.substr(0, 2) : std::string();
    return TravelLine(ExpandVariables(line), drive, IsThere);
}

LaunchOutcome StartProgram(const std::string &stored, const StartPlace &place)
{
    std::string line = RunLine(stored);
    std::string folder = WorkingFolder(line, place);
    if (StartsElevated(place, 0))
        return StartElevated(line, folder);
    std::wstring text = Utf8ToWide(line), dir = Utf8ToWide(folder);  // CreateProcessW may write into the line
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;  // as WinExec(line, SW_SHOWDEFAULT) passed it
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &text[0], nullptr, nullptr, FALSE, 0, nullptr, dir.empty() ? nullptr : dir.c_str(),
                        &si, &pi)) {
        DWORD error = GetLastError();
        if (StartsElevated(place, error))
            return StartElevated(line, folder);
        return FailedWith(error);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return LaunchOutcome{};
}
