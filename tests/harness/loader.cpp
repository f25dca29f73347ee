#include "loader.h"

#include "import_slot.h"

#include <chrono>
#include <vector>

namespace harness {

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

bool RefuseLibrarySearchFlags(HANDLE process)
{
    ULONG_PTR slot = ImportSlot(process, "kernel32.dll", "LoadLibraryExW");
    ULONGLONG loadLibraryExW = ReadImportSlot(process, slot);
    if (loadLibraryExW == 0)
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

    return RerouteImportSlot(process, slot, code);
}

}  // namespace harness
