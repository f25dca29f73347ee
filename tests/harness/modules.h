// The modules loaded in another process, read from outside as a debugger reads them: which
// library a program took, from where, and whether it is still there.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// The base of the module named `name` ("comctl32.dll") in the process; NULL if it has none now.
HMODULE RemoteModule(HANDLE process, const WCHAR* name);

// The full path of the file that the module named `name` was loaded from; empty if the process
// has no such module now.
std::wstring RemoteModulePath(HANDLE process, const WCHAR* name);

}  // namespace harness
