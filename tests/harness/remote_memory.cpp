/*
 * Finds a module of another process by file name; one search yields both its base and its path,
 * and each public function returns one of them.
 */
#include "remote_memory.h"

#include <psapi.h>

namespace harness {

namespace {

// The process's module of that file name and the path it was mapped from.
bool FindModule(HANDLE process, const std::wstring& fileName, HMODULE& module, std::wstring& path)
{
    HMODULE modules[1024];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof(modules), &bytes, LIST_MODULES_ALL))
        return false;
    // `bytes` is the size needed for all modules, which can exceed the array: with 1100 modules
    // the second bound stops at 1024.
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 1024; ++i) {
        WCHAR full[MAX_PATH] = L"";
        if (!GetModuleFileNameExW(process, modules[i], full, MAX_PATH))
            continue;
        std::wstring p = full;
        // Without a separator, npos + 1 is 0 and the whole string is compared, ignoring case.
        if (lstrcmpiW(p.substr(p.find_last_of(L"\\/") + 1).c_str(), fileName.c_str()) == 0) {
            module = modules[i];
            path = p;
            return true;
        }
    }
    return false;
}

}  // namespace

HMODULE RemoteModule(HANDLE process, const std::wstring& fileName)
{
    HMODULE module = NULL;
    std::wstring path;
    return FindModule(process, fileName, module, path) ? module : NULL;
}

std::wstring RemoteModulePath(HANDLE process, const std::wstring& fileName)
{
    HMODULE module = NULL;
    std::wstring path;
    return FindModule(process, fileName, module, path) ? path : L"";
}

}  // namespace harness
