// The one way into a running program. The test puts a probe (probe.dll, built beside the tests)
// into the program while the program's main thread is held before its entry point, with its
// imports bound and none of its code run. The probe then
// - records the program's calls to chosen platform functions, for what leaves nothing on the
//   screen: objects created and deleted, menus freed, an icon removed, a library freed, the flags
//   of a command;
// - puts stand-ins in place of platform functions, so that the program meets a platform that
//   behaves otherwise than this Wine (StandIn);
// - notes every error exception the program raises, handled or not;
// - reads values that only the program's own process can read (its window class).
//
//     Probe probe({"CreatePen", "DeleteObject"});
//     Program program(L"tulvar02", {.probe = &probe});
//     ...
//     for (const Call& call : probe.Calls("CreatePen")) ...
//
// The functions the probe can record are listed in probe/probe.cpp; naming another one fails
// the test. A function that the program does not import is never called by it and has no
// records; a stand-in for a function that it does not import fails the test.
#pragma once

#include "program.h"
#include "probe_shared.h"

#include <string>
#include <vector>

namespace harness {

// One recorded call.
struct Call {
    std::string function;
    UINT64 args[kProbeMaxArgs] = {};  // handles and pointers as addresses, integers widened
    UINT64 result = 0;
    UINT64 details[6] = {};  // what the function's pointer arguments held after the call
    std::wstring text;       // its text argument, where it has one
    long entered = 0;        // the order in which calls began and returned, on one counter
    long returned = 0;       // 0 while the call is still running

    // This call had returned before `later` began.
    bool Before(const Call& later) const { return returned != 0 && returned < later.entered; }
};

// A handle or pointer as the records hold it.
template <typename T>
UINT64 AsWord(T value)
{
    return (UINT64)(UINT_PTR)value;
}

// What the main window class of a program holds, as its own process sees it; another process
// reads no class icon under Wine.
using ClassValues = ProbeClassValues;

// A stand-in the probe can put in place of a platform function, for the program's own calls.
enum class StandIn : LONG {
    // LoadLibraryExW fails with ERROR_INVALID_PARAMETER (87) when given a LOAD_LIBRARY_SEARCH_*
    // flag, as Windows 7 without its update KB2533623 does.
    LoadLibraryExWithoutSearchFlags = kLoadLibraryExWithoutSearchFlags,
    // SetPixelV fails for a point outside the DC's clipping region, as on Windows (Wine draws
    // nothing there but reports success).
    SetPixelVFailsOutsideClipping = kSetPixelVFailsOutsideClipping,
};

class Probe {
public:
    explicit Probe(std::vector<std::string> functions = {}, std::vector<StandIn> standIns = {});
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Puts the probe into a program created suspended, holding its main thread before the
    // entry point while the probe loads; the thread is left suspended. Program calls it for
    // Program::Options::probe; a probe goes into one program only.
    void PutInto(const PROCESS_INFORMATION& pi);
    // PutInto was called (the probe may still have failed to load).
    bool Used() const { return used_; }
    // The probe is in the program, recording and with its stand-ins in place.
    bool Attached() const { return attached_; }

    // Every call recorded so far, in the order in which they began.
    std::vector<Call> Calls() const;
    // The calls of one function.
    std::vector<Call> Calls(const std::string& function) const;

    // The codes of the error exceptions (access violations and the like) the program has
    // raised so far, handled or not.
    std::vector<DWORD> Exceptions() const;

    // Reads the window class `className` of the program's module in the program's process.
    ClassValues ReadClass(const std::wstring& className);

private:
    bool HoldAtEntry(HANDLE thread, UINT_PTR& release);
    bool LoadProbe();

    std::vector<std::string> functions_;
    LONG standIns_ = 0;
    bool used_ = false;
    HANDLE process_ = NULL;
    HANDLE mapping_ = NULL;
    ProbeShared* shared_ = nullptr;
    bool attached_ = false;
};

}  // namespace harness
