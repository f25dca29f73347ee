// Reading another process: its memory and the modules it has mapped, whatever its bitness (a
// 32-bit program's modules are listed too).
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// Reads a T from the process's memory at `address`; false unless all of it was read.
template <typename T>
bool ReadRemote(HANDLE process, UINT_PTR address, T* value)
{
    SIZE_T done = 0;
    return ReadProcessMemory(process, (LPCVOID)address, value, sizeof(T), &done) &&
           done == sizeof(T);
}

// The process runs 64-bit code (on a 64-bit system, one that is not a 32-bit process under
// WoW64): what its structures hold as pointers is then 8 bytes wide, whatever this process's own.
bool Is64BitProcess(HANDLE process);

// The base of the process's module of that file name ("melviolib.dll"); NULL if it has none.
HMODULE RemoteModule(HANDLE process, const std::wstring& fileName);

// The full path from which the process mapped that module; empty if it has none.
std::wstring RemoteModulePath(HANDLE process, const std::wstring& fileName);

// The process has a module of that file name mapped.
inline bool HasModule(HANDLE process, const std::wstring& fileName)
{
    return RemoteModule(process, fileName) != NULL;
}

}  // namespace harness
