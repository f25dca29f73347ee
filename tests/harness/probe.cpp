#include "probe.h"

#include "remote_memory.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cstring>

namespace harness {

namespace {

const Duration kRemoteWait = 30s;  // a thread of ours in the program, on a loaded machine

// Where a function of a system library lies in the process: the library is the same file
// there, so the function lies as far from the library's start as it does here.
UINT_PTR RemoteFunction(HANDLE process, const char* library, const char* function)
{
    FARPROC local = GetProcAddress(GetModuleHandleA(library), function);
    HMODULE localModule = NULL;  // a forwarded export lies in another library
    if (local == NULL || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                 GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                             (LPCWSTR)(void*)local, &localModule))
        return 0;
    WCHAR name[MAX_PATH] = L"";
    GetModuleBaseNameW(GetCurrentProcess(), localModule, name, MAX_PATH);
    HMODULE remote = RemoteModule(process, name);
    return remote == NULL ? 0
                          : (UINT_PTR)remote + ((UINT_PTR)(void*)local - (UINT_PTR)localModule);
}

// Runs `start`(parameter) in a new thread of the process and waits for its end.
bool RunInProcess(HANDLE process, UINT_PTR start, void* parameter)
{
    HANDLE thread = CreateRemoteThread(process, NULL, 0, (LPTHREAD_START_ROUTINE)start,
                                       parameter, 0, NULL);
    if (thread == NULL)
        return false;
    bool ended = WaitForSingleObject(thread, ScaledMs(kRemoteWait)) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

}  // namespace

Probe::Probe(std::vector<std::string> functions, std::vector<StandIn> standIns)
    : functions_(std::move(functions))
{
    if (functions_.size() > (size_t)kProbeMaxFunctions)
        ADD_FAILURE() << "the probe records at most " << kProbeMaxFunctions << " functions";
    for (StandIn standIn : standIns)
        standIns_ |= (LONG)standIn;
}

Probe::~Probe()
{
    if (shared_ != nullptr)
        UnmapViewOfFile(shared_);
    if (mapping_ != NULL)
        CloseHandle(mapping_);
    if (process_ != NULL)
        CloseHandle(process_);
}

void Probe::PutInto(const PROCESS_INFORMATION& pi)
{
    if (used_) {
        ADD_FAILURE() << "a probe goes into one program only";
        return;
    }
    used_ = true;
    DuplicateHandle(GetCurrentProcess(), pi.hProcess, GetCurrentProcess(), &process_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    WCHAR name[64];
    ProbeMappingName(pi.dwProcessId, name);
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0,
                                  sizeof(ProbeShared), name);
    if (mapping_ != NULL)
        shared_ = (ProbeShared*)MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0,
                                              sizeof(ProbeShared));
    if (shared_ == nullptr) {
        ADD_FAILURE() << "no memory to share with the probe, error " << GetLastError();
        return;
    }
    shared_->functionCount = (LONG)std::min(functions_.size(), (size_t)kProbeMaxFunctions);
    for (LONG i = 0; i < shared_->functionCount; ++i)
        lstrcpynA(shared_->functions[i], functions_[i].c_str(), sizeof(shared_->functions[i]));
    shared_->standIns = standIns_;

    // The probe must be in before the program's first instruction, and the program's imports
    // bound before the probe redirects them: the main thread runs the loader, then waits at a
    // small hold in front of the program's entry point while the probe is loaded.
    UINT_PTR release = 0;
    if (!HoldAtEntry(pi.hThread, release))
        return;
    bool loaded = LoadProbe();
    SuspendThread(pi.hThread);
    UINT_PTR entry = 0;
    ReadRemote(process_, release + sizeof(UINT_PTR), &entry);
    WriteProcessMemory(process_, (LPVOID)release, &entry, sizeof(entry), NULL);
    if (!loaded)
        return;
    for (LONG i = 0; i < shared_->functionCount; ++i)
        if (!shared_->known[i])
            ADD_FAILURE() << "the probe cannot record " << functions_[i];
    if (LONG missing = standIns_ & ~shared_->standInsPlaced) {
        if (missing & kLoadLibraryExWithoutSearchFlags)
            ADD_FAILURE() << "the program does not import LoadLibraryExW: no stand-in for it";
        if (missing & kSetPixelVFailsOutsideClipping)
            ADD_FAILURE() << "the program does not import SetPixelV: no stand-in for it";
        return;
    }
    attached_ = true;
}

// Makes the main thread, created suspended, run the loader and then wait in a hold in front of
// the entry point. `release` receives the address of the hold's pointer-sized slot: the thread
// goes on at the address written there. The entry point itself is kept in the slot after it.
bool Probe::HoldAtEntry(HANDLE thread, UINT_PTR& release)
{
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_INTEGER | CONTEXT_CONTROL;
    if (!GetThreadContext(thread, &context)) {
        ADD_FAILURE() << "cannot read the main thread's context, error " << GetLastError();
        return false;
    }
    // A new thread starts in the system's thread start routine with the address it will call
    // in a register: for the main thread, the program's entry point.
#ifdef _WIN64
    UINT_PTR entry = (UINT_PTR)context.Rcx;
#else
    UINT_PTR entry = (UINT_PTR)context.Eax;
#endif
    MEMORY_BASIC_INFORMATION where = {};
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS nt;
    UINT_PTR image = 0;
    if (VirtualQueryEx(process_, (LPCVOID)entry, &where, sizeof(where)))
        image = (UINT_PTR)where.AllocationBase;
    if (image == 0 || !ReadRemote(process_, image, &dos) || !ReadRemote(process_, image + dos.e_lfanew, &nt) ||
        image + nt.OptionalHeader.AddressOfEntryPoint != entry) {
        ADD_FAILURE() << "the main thread does not start at the program's entry point";
        return false;
    }

    // The hold: sets its flag, then waits until its slot holds an address and jumps there.
    const int kFlag = 24, kSlot = 32, kEntry = 32 + sizeof(UINT_PTR);
    BYTE* hold = (BYTE*)VirtualAllocEx(process_, NULL, 64, MEM_COMMIT | MEM_RESERVE,
                                       PAGE_EXECUTE_READWRITE);
    if (hold == nullptr) {
        ADD_FAILURE() << "no memory for the hold, error " << GetLastError();
        return false;
    }
    BYTE code[64] = {};
#ifdef _WIN64
    const BYTE program[] = {
        0xC6, 0x05, kFlag - 7, 0, 0, 0, 0x01,  //       mov byte [rip + flag], 1
        0xF3, 0x90,                            // wait: pause
        0x48, 0x8B, 0x05, kSlot - 16, 0, 0, 0,  //      mov rax, [rip + slot]
        0x48, 0x85, 0xC0,                      //       test rax, rax
        0x74, 0xF2,                            //       jz wait
        0xFF, 0xE0,                            //       jmp rax
    };
    std::memcpy(code, program, sizeof(program));
#else
    UINT_PTR flag = (UINT_PTR)hold + kFlag, slot = (UINT_PTR)hold + kSlot;
    const BYTE program[] = {
        0xC6, 0x05, 0, 0, 0, 0, 0x01,  //       mov byte [flag], 1
        0xF3, 0x90,                    // wait: pause
        0xA1, 0, 0, 0, 0,              //       mov eax, [slot]
        0x85, 0xC0,                    //       test eax, eax
        0x74, 0xF5,                    //       jz wait
        0xFF, 0xE0,                    //       jmp eax
    };
    std::memcpy(code, program, sizeof(program));
    std::memcpy(code + 2, &flag, 4);
    std::memcpy(code + 10, &slot, 4);
#endif
    std::memcpy(code + kEntry, &entry, sizeof(entry));
    if (!WriteProcessMemory(process_, hold, code, sizeof(code), NULL)) {
        ADD_FAILURE() << "cannot write the hold, error " << GetLastError();
        return false;
    }
    FlushInstructionCache(process_, hold, sizeof(code));
#ifdef _WIN64
    context.Rcx = (DWORD64)hold;
#else
    context.Eax = (DWORD)(UINT_PTR)hold;
#endif
    if (!SetThreadContext(thread, &context)) {
        ADD_FAILURE() << "cannot redirect the main thread, error " << GetLastError();
        return false;
    }
    release = (UINT_PTR)hold + kSlot;
    ResumeThread(thread);
    BYTE held = 0;
    if (!WaitFor([&] { return ReadRemote(process_, (UINT_PTR)hold + kFlag, &held) && held == 1; },
                 30s)) {
        ADD_FAILURE() << "the program did not reach its entry point";
        return false;
    }
    return true;
}

// Loads probe.dll into the held program, which redirects the imports as it loads.
bool Probe::LoadProbe()
{
    std::wstring path = BuiltFile(L"probe.dll");
    UINT_PTR loadLibrary = RemoteFunction(process_, "kernel32.dll", "LoadLibraryW");
    SIZE_T bytes = (path.size() + 1) * sizeof(WCHAR);
    void* remotePath = VirtualAllocEx(process_, NULL, bytes, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
    bool ran = loadLibrary != 0 && remotePath != nullptr &&
               WriteProcessMemory(process_, remotePath, path.c_str(), bytes, NULL) &&
               RunInProcess(process_, loadLibrary, remotePath);
    if (remotePath != nullptr)
        VirtualFreeEx(process_, remotePath, 0, MEM_RELEASE);
    if (!ran || !shared_->ready) {
        ADD_FAILURE() << "the probe did not load into the program";
        return false;
    }
    return true;
}

std::vector<Call> Probe::Calls() const
{
    std::vector<Call> calls;
    if (shared_ == nullptr)
        return calls;
    LONG count = shared_->count;
    if (count > kProbeMaxRecords) {
        ADD_FAILURE() << "the program made more calls than the probe can keep";
        count = kProbeMaxRecords;
    }
    for (LONG i = 0; i < count; ++i) {
        const ProbeRecord& r = shared_->records[i];
        Call call;
        if (r.function >= 0 && r.function < (LONG)functions_.size())
            call.function = functions_[r.function];
        std::copy(std::begin(r.args), std::end(r.args), call.args);
        std::copy(std::begin(r.details), std::end(r.details), call.details);
        call.result = r.result;
        call.text.assign(r.text, wcsnlen(r.text, 64));
        call.entered = r.entered;
        call.returned = r.returned;
        calls.push_back(call);
    }
    std::sort(calls.begin(), calls.end(),
              [](const Call& a, const Call& b) { return a.entered < b.entered; });
    return calls;
}

std::vector<Call> Probe::Calls(const std::string& function) const
{
    std::vector<Call> all = Calls(), some;
    for (const Call& call : all)
        if (call.function == function)
            some.push_back(call);
    return some;
}

std::vector<DWORD> Probe::Exceptions() const
{
    std::vector<DWORD> codes;
    if (shared_ == nullptr)
        return codes;
    LONG count = shared_->exceptionCount;
    count = std::min(count, kProbeMaxExceptions);
    codes.assign(shared_->exceptionCodes, shared_->exceptionCodes + count);
    return codes;
}

ClassValues Probe::ReadClass(const std::wstring& className)
{
    ClassValues values = {};
    if (!attached_) {
        ADD_FAILURE() << "no probe in the program";
        return values;
    }
    ZeroMemory(&shared_->classValues, sizeof(shared_->classValues));
    lstrcpynW(shared_->classValues.name, className.c_str(), 64);
    if (!RunInProcess(process_, (UINT_PTR)shared_->readClass, nullptr))
        ADD_FAILURE() << "the probe did not read the class";
    values = shared_->classValues;
    return values;
}

}  // namespace harness
