// Rerouting one import of a running 64-bit program: the slot of its import address table that
// holds a function, and a routine of the test's own written into the program for that slot to
// point at. Used to make the program meet a platform that behaves as Windows does where this
// Wine does not (setpixel_clip.h, loader.h).
#pragma once

#include <windows.h>

#include <vector>

namespace harness {

// Reads a T from the program's memory at `address`; false unless all of it was read.
template <typename T>
bool ReadRemote(HANDLE process, ULONG_PTR address, T* value)
{
    SIZE_T done = 0;
    return ReadProcessMemory(process, (LPCVOID)address, value, sizeof(T), &done) &&
           done == sizeof(T);
}

// The address of the slot of the program's import address table that holds `function` of
// `dll`; 0 if the program does not import it. For a 64-bit program whose modules are listed.
ULONG_PTR ImportSlot(HANDLE process, const char* dll, const char* function);

// The address the slot holds now (the real function once the loader has bound it); 0 if unread.
ULONGLONG ReadImportSlot(HANDLE process, ULONG_PTR slot);

// Writes `code` into new executable memory of the program and points the slot at it.
bool RerouteImportSlot(HANDLE process, ULONG_PTR slot, const std::vector<BYTE>& code);

// Appends a 64-bit value, least significant byte first, as an instruction's operand.
void Put64(std::vector<BYTE>& code, ULONGLONG value);

}  // namespace harness
