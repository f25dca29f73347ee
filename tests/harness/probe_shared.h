// The memory that the probe (probe/probe.cpp, a DLL put into a program under test) shares with
// the test that put it there: the test names the functions to record, the probe writes one
// record per call of the program's own code to one of them, puts the stand-ins the test chose in
// place, notes the program's error exceptions, and answers questions about values that only the
// program's own process can read.
#pragma once

#include <windows.h>

namespace harness {

// The shared memory of the probe in process `pid` is the file mapping of this name.
inline void ProbeMappingName(DWORD pid, WCHAR (&name)[64])
{
    wsprintfW(name, L"Local\\miltea-probe-%lu", (unsigned long)pid);
}

constexpr int kProbeMaxFunctions = 32;
constexpr int kProbeMaxArgs = 8;
constexpr LONG kProbeMaxRecords = 65536;
constexpr LONG kProbeMaxExceptions = 16;

// What the probe can put in place of a platform function for the program's own calls, so that
// the program meets a platform that behaves otherwise than this Wine. Bits of
// ProbeShared::standIns.
enum ProbeStandIn : LONG {
    // LoadLibraryExW fails with ERROR_INVALID_PARAMETER (87) when given a
    // LOAD_LIBRARY_SEARCH_* flag, as Windows 7 without its update KB2533623 does.
    kLoadLibraryExWithoutSearchFlags = 1,
    // SetPixelV fails for a point outside the DC's clipping region, as it does on Windows; Wine
    // draws nothing there but reports success.
    kSetPixelVFailsOutsideClipping = 2,
};

// One call of the program to a recorded function. Fixed-width fields, so that the layout is the
// same for every build that reads it.
struct ProbeRecord {
    LONG function;  // index in ProbeShared::functions
    LONG entered;   // the order in which the call began, from 1
    LONG returned;  // the order counter when it returned; 0 while the call runs
    LONG reserved;
    UINT64 args[kProbeMaxArgs];  // handles and pointers as their address, integers widened
    UINT64 result;
    UINT64 details[6];  // fields read, after the call, through the call's pointer arguments
    WCHAR text[64];     // a text argument, where the function has one
};

// What the main window class holds, read in the program's process, beside the values of the
// shared images and the stock brush as that process sees them.
struct ProbeClassValues {
    WCHAR name[64];  // set by the test: the class to read
    LONG found;      // GetClassInfoExW found it among the classes of the program's module
    UINT32 style;
    INT32 clsExtra, wndExtra;
    UINT64 icon, smallIcon, cursor, background;
    WCHAR menuName[32];  // empty when the class has no menu; "#n" for an ordinal
    INT32 iconWidth, iconHeight, smallIconWidth, smallIconHeight;  // 0 without an icon
    // LoadImage(NULL, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED), the same
    // for the program's "MYICON" (0 if it has none) and for IDC_ARROW, and
    // GetStockObject(WHITE_BRUSH).
    UINT64 systemIcon, programIcon, arrowCursor, whiteBrush;
    INT32 defaultIconWidth, defaultIconHeight;  // SM_CXICON, SM_CYICON
};

struct ProbeShared {
    // Written by the test before the probe is loaded.
    LONG functionCount;
    char functions[kProbeMaxFunctions][48];  // "CreatePen", "mciSendCommandW", ...
    LONG standIns;                           // ProbeStandIn bits
    // Written by the probe as it loads.
    LONG ready;                          // 1 once the imports are redirected
    LONG known[kProbeMaxFunctions];      // 1 if the probe can record the function
    LONG imported[kProbeMaxFunctions];   // 1 if the program imports it (and so is recorded)
    LONG standInsPlaced;                 // ProbeStandIn bits whose function the program imports
    UINT64 readClass;                    // address of the probe's ReadClass in the program
    // Written by the probe while the program runs.
    volatile LONG order;  // counter behind ProbeRecord::entered and ::returned
    volatile LONG count;  // records begun (some may not fit)
    // Error exceptions (access violations and the like) raised in the program, handled or not:
    // the platform swallows one raised in a window procedure during painting, so "no crash"
    // is proven here, not by the program staying alive.
    volatile LONG exceptionCount;
    UINT32 exceptionCodes[kProbeMaxExceptions];
    ProbeClassValues classValues;
    ProbeRecord records[kProbeMaxRecords];
};

}  // namespace harness
