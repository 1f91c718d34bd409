// The shell's routines, each looked up once in shell32 (loaded from the
// system folder at the first of them) and called through its own type.
#include "launcher/shell.h"

#include "platform/platform.h"

namespace {

template <class Fn> Fn Routine(const char *name)
{
    return (Fn)(void *)SystemProc("shell32.dll", name);
}

}  // namespace

UINT ShellDragQueryFile(HDROP drop, UINT i, wchar_t *buf, UINT size)
{
    static auto fn = Routine<UINT(WINAPI *)(HDROP, UINT, wchar_t *, UINT)>("DragQueryFileW");
    return fn ? fn(drop, i, buf, size) : 0;
}

BOOL ShellDragQueryPoint(HDROP drop, POINT *pt)
{
    static auto fn = Routine<BOOL(WINAPI *)(HDROP, POINT *)>("DragQueryPoint");
    return fn ? fn(drop, pt) : FALSE;
}

void ShellDragFinish(HDROP drop)
{
    static auto fn = Routine<void(WINAPI *)(HDROP)>("DragFinish");
    if (fn)
        fn(drop);
}

HICON ShellExtractIcon(HINSTANCE inst, const wchar_t *file, UINT index)
{
    static auto fn = Routine<HICON(WINAPI *)(HINSTANCE, const wchar_t *, UINT)>("ExtractIconW");
    return fn ? fn(inst, file, index) : nullptr;
}

BOOL ShellPathFromItems(PCIDLIST_ABSOLUTE items, wchar_t *buf)
{
    static auto fn = Routine<BOOL(WINAPI *)(PCIDLIST_ABSOLUTE, wchar_t *)>("SHGetPathFromIDListW");
    return fn ? fn(items, buf) : FALSE;
}

BOOL ShellExecuteWith(SHELLEXECUTEINFOW *info)
{
    static auto fn = Routine<BOOL(WINAPI *)(SHELLEXECUTEINFOW *)>("ShellExecuteExW");
    if (!fn) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return fn(info);
}
