// Watches a running program for exceptions as a debugger would. The platform swallows an
// exception raised inside a window procedure during painting (the program goes on, without a
// crash report), so a test that must prove "no crash" watches for it here.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace harness {

class ExceptionWatch {
public:
    // Attaches to the process; Attached() tells whether that worked.
    explicit ExceptionWatch(DWORD pid);
    // Detaches and leaves the process running.
    ~ExceptionWatch();
    ExceptionWatch(const ExceptionWatch&) = delete;
    ExceptionWatch& operator=(const ExceptionWatch&) = delete;

    bool Attached() const { return attached_; }
    // The codes of the error exceptions (access violations and the like) raised so far; the
    // debugger's own break-in and debug output are not counted.
    std::vector<DWORD> Errors() const;

private:
    void Run();

    DWORD pid_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> attached_{false};
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    std::vector<DWORD> errors_;
    std::thread thread_;
};

}  // namespace harness
