// Shortcut files (.lnk) read with the shell's link object: IShellLinkW,
// loaded from the file through its IPersistFile, its texts in UTF-16.
//
// COM is started for the read and stopped after it; the program's one thread
// uses COM for nothing else. The shortcut's working folder and its "run as
// administrator" flag (SLDF_RUNAS_USER of its IShellLinkDataList) are read
// for the button to start as the shortcut says; its show state is not. The
// target is read from
// the link's item list, which names it in Unicode, and from GetPath where
// the list names no file: the path a link keeps for GetPath is also kept in
// the code page's bytes, which Wine reads back ("C:\?? ??\??.exe" for a
// Korean target).
#include "platform/platform.h"

#include "launcher/assoc.h"
#include "launcher/shell.h"

#include <objbase.h>
#include <shlobj.h>


namespace {

// COM from ole32, loaded at the first shortcut: the program starts without it.
using CoInitializeFn = HRESULT(WINAPI *)(LPVOID);
using CoUninitializeFn = void(WINAPI *)();
using CoCreateInstanceFn = HRESULT(WINAPI *)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID *);
using CoTaskMemFreeFn = void(WINAPI *)(LPVOID);

// Loads the shortcut into a new link object; nullptr when it cannot be read.
IShellLinkW *LoadLink(const std::string &path)
{
    IShellLinkW *link = nullptr;
    auto create = (CoCreateInstanceFn)(void *)SystemProc("ole32.dll", "CoCreateInstance");
    if (!create || FAILED(create(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **)&link)))
        return nullptr;
    IPersistFile *file = nullptr;
    bool ok = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void **)&file))) {
        ok = SUCCEEDED(file->Load(Utf8ToWide(path).c_str(), STGM_READ));
        file->Release();
    }
    if (!ok) {
        link->Release();
        return nullptr;
    }
    return link;
}

// The link's target as a file's path: from its item list, else GetPath;
// false when it has none.
bool TargetPath(IShellLinkW *link, wchar_t (&buf)[MAX_PATH + 1])
{
    buf[0] = L'\0';
    PIDLIST_ABSOLUTE items = nullptr;
    if (link->GetIDList(&items) == S_OK && items) {
        if (!ShellPathFromItems(items, buf))
            buf[0] = L'\0';
        if (auto release = (CoTaskMemFreeFn)(void *)SystemProc("ole32.dll", "CoTaskMemFree"))
            release(items);
    }
    if (!buf[0] && link->GetPath(buf, MAX_PATH + 1, nullptr, 0) != S_OK)
        buf[0] = L'\0';
    return buf[0] != L'\0';
}

// Whether the link asks to run its target as administrator.
bool AsksForAdministrator(IShellLinkW *link)
{
    IShellLinkDataList *data = nullptr;
    if (FAILED(link->QueryInterface(IID_IShellLinkDataList, (void **)&data)))
        return false;
    DWORD flags = 0;
    bool runas = SUCCEEDED(data->GetFlags(&flags)) && (flags & SLDF_RUNAS_USER);
    data->Release();
    return runas;
}

}  // namespace

bool ReadShortcut(const std::string &path, ShortcutTarget &target)
{
    auto init_ = (CoInitializeFn)(void *)SystemProc("ole32.dll", "CoInitialize");
    auto uninit = (CoUninitializeFn)(void *)SystemProc("ole32.dll", "CoUninitialize");
    if (!init_ || !uninit)
        return false;
    HRESULT init = init_(nullptr);
    bool ok = false;
    if (IShellLinkW *link = LoadLink(path)) {
        // A link holds at most MAX_PATH for its target; arguments may be longer.
        wchar_t buf[MAX_PATH + 1] = L"";
        wchar_t args[1024] = L"";
        // A target UTF-8 cannot hold (a lone half of a surrogate pair) would
        // be another file: the shortcut is told as one that cannot be read.
        if (TargetPath(link, buf) && Utf8ToWide(WideToUtf8(buf)) == buf) {
            target.path = WideToUtf8(buf);
            if (FAILED(link->GetArguments(args, 1024)))
                args[0] = L'\0';
            target.args = WideToUtf8(args);
            wchar_t dir[MAX_PATH + 1] = L"";
            if (FAILED(link->GetWorkingDirectory(dir, MAX_PATH + 1)))
                dir[0] = L'\0';
            target.folder = WideToUtf8(dir);
            target.runas = AsksForAdministrator(link);
            ok = true;
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        uninit();
    return ok;
}
