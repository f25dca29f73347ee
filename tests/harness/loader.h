// A program met before any of its own code runs: the test starts it as its debugger, stops it
// once the loader has bound its imports, and may reroute one of them, so that the program meets
// a platform that behaves otherwise than this Wine (an older Windows, for example).
#pragma once

#include <windows.h>

#include <functional>

namespace harness {

// Runs the debug events of a process created with DEBUG_ONLY_THIS_PROCESS until the loader's
// breakpoint (imports bound, no code of the program run yet), calls `atBreak` with the process
// stopped there, then detaches and lets it run. False if the breakpoint did not come in time or
// `atBreak` failed. Must run on the thread that created the process.
bool RunToLoaderBreak(const PROCESS_INFORMATION& pi, const std::function<bool(HANDLE)>& atBreak);

// Makes the program's own calls of LoadLibraryExW with a LOAD_LIBRARY_SEARCH_* flag fail with
// ERROR_INVALID_PARAMETER, as Windows 7 without its update KB2533623 does; other calls go on to
// the real function. For a 64-bit program that imports LoadLibraryExW from kernel32.dll, stopped
// at the loader's breakpoint (Program::Options::atLoaderBreak).
bool RefuseLibrarySearchFlags(HANDLE process);

}  // namespace harness
