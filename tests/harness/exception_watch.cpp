#include "exception_watch.h"

#include "harness.h"

namespace harness {

ExceptionWatch::ExceptionWatch(DWORD pid) : pid_(pid)
{
    // Only the thread that attached may wait for the process's debug events.
    thread_ = std::thread([this] { Run(); });
    WaitFor([this] { return ready_.load(); });
}

ExceptionWatch::~ExceptionWatch()
{
    stop_ = true;
    thread_.join();
}

std::vector<DWORD> ExceptionWatch::Errors() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
}

void ExceptionWatch::Run()
{
    attached_ = DebugActiveProcess(pid_) != FALSE;
    if (attached_)
        DebugSetProcessKillOnExit(FALSE);
    ready_ = true;
    if (!attached_)
        return;
    while (!stop_) {
        DEBUG_EVENT event;
        if (!WaitForDebugEvent(&event, 50))
            continue;
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            DWORD code = event.u.Exception.ExceptionRecord.ExceptionCode;
            // Error severity (the top two bits set); the break-in is a warning-level breakpoint.
            if ((code & 0xC0000000) == 0xC0000000 && event.u.Exception.dwFirstChance) {
                std::lock_guard<std::mutex> lock(mutex_);
                errors_.push_back(code);
            }
            if (code != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;  // the program's own handlers run as usual
        } else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            CloseHandle(event.u.LoadDll.hFile);
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    DebugActiveProcessStop(pid_);
}

}  // namespace harness
