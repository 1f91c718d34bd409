// The shell's routines the launcher uses, taken from shell32 at their first
// use: the program starts without loading that library (a start with it paid
// for its loading before the first line of the program ran). Each answers as
// the routine of its name does, and as a failure where shell32 is missing.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

UINT ShellDragQueryFile(HDROP drop, UINT i, wchar_t *buf, UINT size);  // DragQueryFileW
BOOL ShellDragQueryPoint(HDROP drop, POINT *pt);                      // DragQueryPoint
void ShellDragFinish(HDROP drop);                                     // DragFinish
HICON ShellExtractIcon(HINSTANCE inst, const wchar_t *file, UINT index);  // ExtractIconW
BOOL ShellPathFromItems(PCIDLIST_ABSOLUTE items, wchar_t *buf);         // SHGetPathFromIDListW
BOOL ShellExecuteWith(SHELLEXECUTEINFOW *info);                          // ShellExecuteExW
