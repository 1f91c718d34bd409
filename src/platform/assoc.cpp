// The file associations, read from the registry under HKEY_CLASSES_ROOT.
#include "platform/platform.h"
#include "platform/assoc.h"

#include <cstring>

// The default value of the key named like the extension: the file type.
static bool QueryFileType(const std::string &ext, std::string &type)
{
    char buf[150];
    LONG size = sizeof buf;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, ext.c_str(), buf, &size) != ERROR_SUCCESS)
        return false;
    type.assign(buf, strnlen(buf, sizeof buf));
    return true;
}

// type\shell\open\command's default value, with the size the registry reports.
static bool QueryOpenCommand(const std::string &type, std::string &command, int &size)
{
    HKEY k1, k2, k3;
    bool ok = false;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, type.c_str(), &k1) != ERROR_SUCCESS)
        return false;
    if (RegOpenKeyA(k1, "shell", &k2) == ERROR_SUCCESS) {
        if (RegOpenKeyA(k2, "open", &k3) == ERROR_SUCCESS) {
            char buf[150];
            LONG n = sizeof buf;
            if (RegQueryValueA(k3, "command", buf, &n) == ERROR_SUCCESS) {
                command.assign(buf, strnlen(buf, sizeof buf));
                size = (int)n;
                ok = true;
            }
            RegCloseKey(k3);
        }
        RegCloseKey(k2);
    }
    RegCloseKey(k1);
    return ok;
}

AssocLookup RegistryAssoc()
{
    AssocLookup assoc;
    assoc.QueryFileType = QueryFileType;
    assoc.QueryOpenCommand = QueryOpenCommand;
    return assoc;
}
