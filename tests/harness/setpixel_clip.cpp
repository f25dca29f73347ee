#include "setpixel_clip.h"

#include <psapi.h>

#include <cstring>
#include <vector>

namespace harness {

namespace {

template <typename T>
bool Read(HANDLE process, ULONG_PTR address, T* value)
{
    SIZE_T done = 0;
    return ReadProcessMemory(process, (LPCVOID)address, value, sizeof(T), &done) &&
           done == sizeof(T);
}

bool ReadName(HANDLE process, ULONG_PTR address, char (&name)[64])
{
    SIZE_T done = 0;
    std::memset(name, 0, sizeof(name));
    ReadProcessMemory(process, (LPCVOID)address, name, sizeof(name) - 1, &done);
    return done > 0;
}

// The address of the slot of the program's import address table that holds `function` of `dll`.
ULONG_PTR FindImportSlot(HANDLE process, const char* dll, const char* function)
{
    HMODULE module = NULL;
    DWORD needed = 0;
    if (!EnumProcessModules(process, &module, sizeof(module), &needed) || module == NULL)
        return 0;
    ULONG_PTR base = (ULONG_PTR)module;
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS64 nt;
    if (!Read(process, base, &dos) || !Read(process, base + dos.e_lfanew, &nt) ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return 0;
    const IMAGE_DATA_DIRECTORY& imports =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (ULONG_PTR at = base + imports.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR descriptor;
        char name[64];
        if (!Read(process, at, &descriptor) || descriptor.Name == 0)
            return 0;
        if (!ReadName(process, base + descriptor.Name, name) || lstrcmpiA(name, dll) != 0)
            continue;
        ULONG_PTR names = base + (descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk
                                                                : descriptor.FirstThunk);
        for (ULONG_PTR i = 0;; ++i) {
            ULONGLONG entry;
            if (!Read(process, names + i * 8, &entry) || entry == 0)
                break;
            if (entry & IMAGE_ORDINAL_FLAG64)
                continue;
            // IMAGE_IMPORT_BY_NAME: a 16-bit hint, then the name.
            if (ReadName(process, base + (ULONG_PTR)entry + 2, name) &&
                std::strcmp(name, function) == 0)
                return base + descriptor.FirstThunk + i * 8;
        }
    }
}

void Put64(std::vector<BYTE>& code, ULONGLONG value)
{
    for (int i = 0; i < 8; ++i)
        code.push_back((BYTE)(value >> (8 * i)));
}

}  // namespace

bool FailSetPixelOutsideClipping(HANDLE process)
{
    ULONG_PTR slot = FindImportSlot(process, "gdi32.dll", "SetPixelV");
    ULONGLONG setPixelV = 0;
    if (slot == 0 || !Read(process, slot, &setPixelV))
        return false;
    // gdi32 is the same file in both processes: PtVisible lies as far from SetPixelV there as
    // it does here.
    HMODULE gdi32 = GetModuleHandleW(L"gdi32.dll");
    ULONGLONG ptVisible = setPixelV + ((ULONGLONG)GetProcAddress(gdi32, "PtVisible") -
                                       (ULONGLONG)GetProcAddress(gdi32, "SetPixelV"));

    // BOOL Shim(HDC hdc, int x, int y, COLORREF color), x64 calling convention:
    //   keep the four arguments, call PtVisible(hdc, x, y) with shadow space and an aligned
    //   stack, return 0 if it says no, otherwise jump to SetPixelV with the arguments as given.
    std::vector<BYTE> code = {
        0x51, 0x52, 0x41, 0x50, 0x41, 0x51,  // push rcx, rdx, r8, r9
        0x48, 0x83, 0xEC, 0x28,              // sub rsp, 40
        0x48, 0xB8,                          // mov rax, PtVisible
    };
    Put64(code, ptVisible);
    for (BYTE b : {0xFF, 0xD0,                          // call rax
                   0x48, 0x83, 0xC4, 0x28,              // add rsp, 40
                   0x41, 0x59, 0x41, 0x58, 0x5A, 0x59,  // pop r9, r8, rdx, rcx
                   0x85, 0xC0,                          // test eax, eax
                   0x74, 0x0C,                          // jz fail
                   0x48, 0xB8})                         // mov rax, SetPixelV
        code.push_back(b);
    Put64(code, setPixelV);
    for (BYTE b : {0xFF, 0xE0,  // jmp rax
                   0xC3})       // fail: ret (eax is 0)
        code.push_back(b);

    void* shim = VirtualAllocEx(process, NULL, code.size(), MEM_COMMIT | MEM_RESERVE,
                                PAGE_EXECUTE_READWRITE);
    SIZE_T done = 0;
    if (shim == NULL || !WriteProcessMemory(process, shim, code.data(), code.size(), &done))
        return false;
    FlushInstructionCache(process, shim, code.size());
    DWORD protect = 0;
    if (!VirtualProtectEx(process, (LPVOID)slot, 8, PAGE_READWRITE, &protect))
        return false;
    ULONGLONG target = (ULONGLONG)shim;
    BOOL written = WriteProcessMemory(process, (LPVOID)slot, &target, 8, &done);
    VirtualProtectEx(process, (LPVOID)slot, 8, protect, &protect);
    return written;
}

}  // namespace harness
