// Starting a program under test, and the files and folders a test gives it.
#pragma once

#include "wait.h"

#include <windows.h>

#include <string>

namespace harness {

// Full path of a file built beside the test executable ("melviolib.dll" -> "...\melviolib.dll").
std::wstring BuiltFile(const std::wstring& fileName);
// Full path of a program built beside the test executable ("koppel01x" -> "...\koppel01x.exe").
std::wstring ProgramPath(const std::wstring& name);

// A fresh, empty directory of the test's own; removed with its contents when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Copies a file built beside the tests into the directory, under `name` (default: its own);
    // fails the test and returns false if it cannot.
    bool CopyBuilt(const std::wstring& built, const std::wstring& name = L"") const;

private:
    std::wstring path_;
};

class Probe;

// One running program under test. The destructor ends the process and every window it left,
// whatever happened in the test.
class Program {
public:
    // What a test may ask of the start. A request that cannot be served (a file or folder that
    // is not there, a probe already in another program) fails the test with a message, and the
    // program is not started.
    struct Options {
        int nShowCmd = SW_SHOWNORMAL;  // the show command given to WinMain
        std::wstring exePath;          // default: ProgramPath(name)
        // The folder the program starts in; default: a fresh, empty one of the test's own.
        std::wstring workDir;
        // Put into the program while its main thread is held before the entry point, with the
        // stand-ins it holds (probe.h).
        Probe* probe = nullptr;
    };

    // Starts the program in a fresh working directory and waits until it is idle for input.
    explicit Program(const std::wstring& name);
    Program(const std::wstring& name, const Options& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Pid() const { return pid_; }
    HANDLE Handle() const { return process_; }
    const std::wstring& WorkDir() const { return workDir_; }

    // The program's visible top-level window of `className`; fails the test if none shows up.
    HWND MainWindow(const std::wstring& className, Duration timeout = kStartWait);

    bool IsRunning() const;
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE after the timeout.
    DWORD WaitExit(Duration timeout = kWait);

private:
    void Kill();

    TempDir ownDir_;
    std::wstring workDir_;
    HANDLE process_ = NULL;
    DWORD pid_ = 0;
};

}  // namespace harness
