/*
 * Finds a module in another process by walking its module list and comparing base names without
 * regard to case; the path lookup builds on the handle found there.
 */
#include "modules.h"

#include <psapi.h>

namespace harness {

HMODULE RemoteModule(HANDLE process, const WCHAR* name)
{
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof(modules), &bytes, LIST_MODULES_DEFAULT))
        return NULL;
    // bytes is the size the full list needs, which can exceed the array.
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        WCHAR base[MAX_PATH] = L"";
        GetModuleBaseNameW(process, modules[i], base, MAX_PATH);
        if (lstrcmpiW(base, name) == 0)
            return modules[i];
    }
    return NULL;
}

std::wstring RemoteModulePath(HANDLE process, const WCHAR* name)
{
    HMODULE module = RemoteModule(process, name);
    WCHAR path[MAX_PATH] = L"";
    if (module == NULL || GetModuleFileNameExW(process, module, path, MAX_PATH) == 0)
        return L"";
    return path;
}

}  // namespace harness
