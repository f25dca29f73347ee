// Records a running program's calls to chosen platform functions, for what leaves nothing on
// the screen: objects created and deleted, menus freed, an icon removed, a library freed, the
// flags of a command. The test puts a probe (probe.dll, built beside the tests) into the program
// before its first instruction; the probe redirects the program's own imports of the named
// functions and writes a record of every call into memory shared with the test.
//
//     Probe probe({"CreatePen", "DeleteObject"});
//     Program program(L"tulvar02", probe.Start());
//     ...
//     for (const Call& call : probe.Calls("CreatePen")) ...
//
// The functions the probe can record are listed in probe/probe.cpp; naming another one fails
// the test. A function that the program does not import is never called by it and has no
// records.
#pragma once

#include "harness.h"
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

class Probe {
public:
    explicit Probe(std::vector<std::string> functions = {});
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Options that start a program with the probe in it (added to `options`).
    Program::Options Start(Program::Options options = {});
    // The probe is in the program and recording.
    bool Attached() const { return attached_; }

    // Every call recorded so far, in the order in which they began.
    std::vector<Call> Calls() const;
    // The calls of one function.
    std::vector<Call> Calls(const std::string& function) const;

    // Reads the window class `className` of the program's module in the program's process.
    ClassValues ReadClass(const std::wstring& className);

private:
    void Attach(const PROCESS_INFORMATION& pi);
    bool HoldAtEntry(HANDLE thread, UINT_PTR& release);
    bool LoadProbe();

    std::vector<std::string> functions_;
    HANDLE process_ = NULL;
    HANDLE mapping_ = NULL;
    ProbeShared* shared_ = nullptr;
    bool attached_ = false;
};

}  // namespace harness
