#include "program.h"

#include "probe.h"
#include "utf8.h"
#include "window_info.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <atomic>
#include <set>
#include <sstream>

namespace harness {

namespace {

// Works depth first, because RemoveDirectoryW takes only an empty directory. Results are not
// checked, so whatever cannot be deleted stays, with the directories above it.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these two would recurse into the same directory again, or climb out and
            // delete the parent's contents.
            if (name == L"." || name == L"..")
                continue;
            std::wstring full = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find, &fd));
        // An open search keeps the directory in use, so it is closed before the removal.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

std::wstring BuiltFile(const std::wstring& fileName)
{
    WCHAR self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    std::wstring dir = self;
    // "C:\out\tests.exe" is cut to "C:\out", without the separator.
    dir.resize(dir.find_last_of(L"\\/"));
    return dir + L"\\" + fileName;
}

std::wstring ProgramPath(const std::wstring& name)
{
    return BuiltFile(name + L".exe");
}

// ---- TempDir ----------------------------------------------------------------------------------

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    WCHAR base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    std::wostringstream name;
    // The process id keeps apart tests running at once, the counter the directories of one
    // process, and the tick count those left by an earlier process with the same id.
    name << base << L"miltea-" << GetCurrentProcessId() << L"-" << ++counter << L"-"
         << GetTickCount();
    path_ = name.str();
    if (!CreateDirectoryW(path_.c_str(), NULL))
        ADD_FAILURE() << "cannot create the directory " << Utf8(path_);
}

TempDir::~TempDir()
{
    RemoveTree(path_);
}

bool TempDir::CopyBuilt(const std::wstring& built, const std::wstring& name) const
{
    std::wstring to = File(name.empty() ? built : name);
    if (CopyFileW(BuiltFile(built).c_str(), to.c_str(), FALSE))
        return true;
    ADD_FAILURE() << "cannot copy " << Utf8(BuiltFile(built)) << " to " << Utf8(to) << ": error "
                  << GetLastError();
    return false;
}

// ---- Program ----------------------------------------------------------------------------------

Program::Program(const std::wstring& name) : Program(name, Options{}) {}

Program::Program(const std::wstring& name, const Options& options)
    : workDir_(options.workDir.empty() ? ownDir_.Path() : options.workDir)
{
    std::wstring exe = options.exePath.empty() ? ProgramPath(name) : options.exePath;
    DWORD exeAttributes = GetFileAttributesW(exe.c_str());
    if (exeAttributes == INVALID_FILE_ATTRIBUTES || (exeAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ADD_FAILURE() << "not started: there is no program " << Utf8(exe);
        return;
    }
    DWORD dirAttributes = GetFileAttributesW(workDir_.c_str());
    if (dirAttributes == INVALID_FILE_ATTRIBUTES || !(dirAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ADD_FAILURE() << "not started: there is no folder " << Utf8(workDir_) << " to start in";
        return;
    }
    if (options.probe != nullptr && options.probe->Used()) {
        ADD_FAILURE() << "not started: the probe is already in another program";
        return;
    }
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = (WORD)options.nShowCmd;
    PROCESS_INFORMATION pi = {};
    DWORD flags = options.probe != nullptr ? CREATE_SUSPENDED : 0;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), NULL, NULL, FALSE, flags, NULL,
                        workDir_.c_str(), &si, &pi)) {
        ADD_FAILURE() << "cannot start " << Utf8(exe) << ": error " << GetLastError();
        return;
    }
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    if (options.probe != nullptr) {
        options.probe->PutInto(pi);
        ResumeThread(pi.hThread);
    }
    CloseHandle(pi.hThread);
    WaitForInputIdle(process_, ScaledMs(10s));
}

Program::~Program()
{
    Kill();
}

void Program::Kill()
{
    if (process_ == NULL)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, ScaledMs(5s));
    }
    // A killed process's windows go with it; wait until none is left on the desktop.
    WaitFor([this] { return TopLevelWindows(pid_, L"", false).empty(); }, 2s);
    CloseHandle(process_);
    process_ = NULL;
}

HWND Program::MainWindow(const std::wstring& className, Duration timeout)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            auto windows = TopLevelWindows(pid_, className);
            found = windows.empty() ? NULL : windows.front();
            return found != NULL;
        },
        timeout);
    if (found == NULL) {
        DWORD code = STILL_ACTIVE;
        if (process_ != NULL)
            GetExitCodeProcess(process_, &code);
        ADD_FAILURE() << "no window of class " << Utf8(className) << " appeared; "
                      << (code == STILL_ACTIVE ? "the program runs"
                                               : "the program ended with code " + std::to_string(code))
                      << "; windows: " << DescribeWindows(pid_);
    }
    else
        Barrier(found);
    return found;
}

bool Program::IsRunning() const
{
    return process_ != NULL && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

DWORD Program::WaitExit(Duration timeout)
{
    if (process_ == NULL)
        return STILL_ACTIVE;
    if (WaitForSingleObject(process_, ScaledMs(timeout)) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

// The test program's own threads. GoogleTest watches each thread that records a result with a
// thread of its own, which it starts the first time that thread records one: in a short test
// program, often as its last test ends, and the program then ends while the watcher is still
// starting. Wine's WoW64 faults in ending a 32-bit thread that has not finished starting, and
// the test program dies of SIGSEGV after its tests passed. So the main thread's watcher is
// started before the first test, and the tests begin once it runs. A thread that runs has
// called the program's TLS callback, which notes it.
namespace {

constexpr LONG kNotedThreads = 64;
volatile LONG notedThreads[kNotedThreads];
volatile LONG notedCount = 0;

void NTAPI NoteThreadStart(PVOID, DWORD reason, PVOID)
{
    if (reason != DLL_THREAD_ATTACH)
        return;
    LONG n = InterlockedIncrement(&notedCount) - 1;
    if (n < kNotedThreads)
        InterlockedExchange(&notedThreads[n], (LONG)GetCurrentThreadId());
}

bool Started(DWORD thread)
{
    LONG count = notedCount < kNotedThreads ? notedCount : kNotedThreads;
    for (LONG i = 0; i < count; ++i)
        if ((DWORD)notedThreads[i] == thread)
            return true;
    return false;
}

std::set<DWORD> ThreadsOfThisProcess()
{
    std::set<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return threads;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            threads.insert(entry.th32ThreadID);
    CloseHandle(snapshot);
    return threads;
}

class MainThreadWatched : public testing::Environment {
public:
    void SetUp() override
    {
        std::set<DWORD> before = ThreadsOfThisProcess();
        {
            SCOPED_TRACE("a first record of this thread, which GoogleTest starts watching");
        }
        for (DWORD thread : ThreadsOfThisProcess()) {
            if (before.count(thread) == 0) {
                EXPECT_TRUE(WaitFor([thread] { return Started(thread); }))
                    << "GoogleTest's thread " << thread << " did not start";
            }
        }
    }
};

testing::Environment* const mainThreadWatched =
    testing::AddGlobalTestEnvironment(new MainThreadWatched);

}  // namespace

}  // namespace harness

// The TLS callback is listed in the section of the image's callbacks.
#ifdef _MSC_VER
#ifdef _M_IX86
#pragma comment(linker, "/INCLUDE:__tls_used")
#pragma comment(linker, "/INCLUDE:_harnessThreadStartCallback")
#else
#pragma comment(linker, "/INCLUDE:_tls_used")
#pragma comment(linker, "/INCLUDE:harnessThreadStartCallback")
#endif
#pragma const_seg(".CRT$XLH")
extern "C" const PIMAGE_TLS_CALLBACK harnessThreadStartCallback = harness::NoteThreadStart;
#pragma const_seg()
#else
extern "C" __attribute__((section(".CRT$XLH"), used))
const PIMAGE_TLS_CALLBACK harnessThreadStartCallback = harness::NoteThreadStart;
#endif
