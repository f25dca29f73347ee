#include "loader.h"

#include <psapi.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace harness {

namespace {

template <typename T>
bool Read(HANDLE process, ULONG_PTR address, T* value)
{
    SIZE_T done = 0;
    return ReadProcessMemory(process, (LPCVOID)address, value, sizeof(T), &done) &&
           done == sizeof(T);
}

bool ReadName(HANDLE process, ULONG_PTR address, char (&name)[64])
{
    SIZE_T done = 0;
    std::memset(name, 0, sizeof(name));
    ReadProcessMemory(process, (LPCVOID)address, name, sizeof(name) - 1, &done);
    return done > 0;
}

void Put64(std::vector<BYTE>& code, ULONGLONG value)
{
    for (int i = 0; i < 8; ++i)
        code.push_back((BYTE)(value >> (8 * i)));
}

}  // namespace

bool RunToLoaderBreak(const PROCESS_INFORMATION& pi, const std::function<bool(HANDLE)>& atBreak)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    bool stopped = false;
    bool ok = false;
    while (!stopped && Clock::now() < deadline) {
        DEBUG_EVENT event;
        if (!WaitForDebugEvent(&event, 100))
            continue;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // The first breakpoint is the loader's own, raised for a debugger once the imports
            // are bound and before the program's entry point.
            if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
                ok = atBreak(pi.hProcess);
                stopped = true;
            } else {
                status = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            stopped = true;
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    DebugSetProcessKillOnExit(FALSE);
    DebugActiveProcessStop(pi.dwProcessId);
    return ok;
}

ULONG_PTR ImportSlot(HANDLE process, const char* dll, const char* function)
{
    HMODULE module = NULL;
    DWORD needed = 0;
    if (!EnumProcessModules(process, &module, sizeof(module), &needed) || module == NULL)
        return 0;
    ULONG_PTR base = (ULONG_PTR)module;
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS64 nt;
    if (!Read(process, base, &dos) || !Read(process, base + dos.e_lfanew, &nt) ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return 0;
    const IMAGE_DATA_DIRECTORY& imports =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (ULONG_PTR at = base + imports.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR descriptor;
        char name[64];
        if (!Read(process, at, &descriptor) || descriptor.Name == 0)
            return 0;
        if (!ReadName(process, base + descriptor.Name, name) || lstrcmpiA(name, dll) != 0)
            continue;
        ULONG_PTR names = base + (descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk
                                                                : descriptor.FirstThunk);
        for (ULONG_PTR i = 0;; ++i) {
            ULONGLONG entry;
            if (!Read(process, names + i * 8, &entry) || entry == 0)
                break;
            if (entry & IMAGE_ORDINAL_FLAG64)
                continue;
            // IMAGE_IMPORT_BY_NAME: a 16-bit hint, then the name.
            if (ReadName(process, base + (ULONG_PTR)entry + 2, name) &&
                std::strcmp(name, function) == 0)
                return base + descriptor.FirstThunk + i * 8;
        }
    }
}

bool RefuseLibrarySearchFlags(HANDLE process)
{
    ULONG_PTR slot = ImportSlot(process, "kernel32.dll", "LoadLibraryExW");
    ULONGLONG loadLibraryExW = 0;
    if (slot == 0 || !Read(process, slot, &loadLibraryExW) || loadLibraryExW == 0)
        return false;

    // HMODULE Shim(LPCWSTR name, HANDLE file, DWORD flags), x64 calling convention: with any of
    // the flags LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR (0x100) to LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
    // (0x1000), set the thread's last error (in its TEB at gs:0x68) and return NULL; otherwise
    // jump to LoadLibraryExW with the arguments as given.
    std::vector<BYTE> code = {
        0x41, 0xF7, 0xC0, 0x00, 0x1F, 0x00, 0x00,  // test r8d, 0x1F00
        0x74, 0x0F,                                // jz real
        0x65, 0xC7, 0x04, 0x25, 0x68, 0x00, 0x00, 0x00,
        0x57, 0x00, 0x00, 0x00,  // mov dword gs:[0x68], ERROR_INVALID_PARAMETER (87)
        0x31, 0xC0,              // xor eax, eax
        0xC3,                    // ret
        0x48, 0xB8,              // real: mov rax, LoadLibraryExW
    };
    Put64(code, loadLibraryExW);
    code.push_back(0xFF), code.push_back(0xE0);  // jmp rax

    void* shim = VirtualAllocEx(process, NULL, code.size(), MEM_COMMIT | MEM_RESERVE,
                                PAGE_EXECUTE_READWRITE);
    SIZE_T done = 0;
    if (shim == NULL || !WriteProcessMemory(process, shim, code.data(), code.size(), &done))
        return false;
    FlushInstructionCache(process, shim, code.size());
    DWORD protect = 0;
    if (!VirtualProtectEx(process, (LPVOID)slot, 8, PAGE_READWRITE, &protect))
        return false;
    ULONGLONG target = (ULONGLONG)shim;
    BOOL written = WriteProcessMemory(process, (LPVOID)slot, &target, 8, &done);
    VirtualProtectEx(process, (LPVOID)slot, 8, protect, &protect);
    return written;
}

}  // namespace harness
