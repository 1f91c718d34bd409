// holdfile: holds a file open with no sharing, as another program that locks
// the settings file would, until a second file appears.
//   holdfile FILE RELEASE
// opens FILE (it must exist) for reading and writing with share mode 0,
// creates the file RELEASE.held and waits; when the file RELEASE exists it
// closes FILE and ends with exit code 0. Exit code 1: FILE could not be
// opened.
#include <windows.h>

#include <string>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    HANDLE h = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    std::string held = std::string(argv[2]) + ".held";
    HANDLE mark = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);
    while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES)
        Sleep(20);
    CloseHandle(h);
    return 0;
}
