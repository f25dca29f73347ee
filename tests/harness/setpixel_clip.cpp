#include "setpixel_clip.h"

#include "import_slot.h"

#include <vector>

namespace harness {

bool FailSetPixelOutsideClipping(HANDLE process)
{
    ULONG_PTR slot = ImportSlot(process, "gdi32.dll", "SetPixelV");
    ULONGLONG setPixelV = ReadImportSlot(process, slot);
    if (setPixelV == 0)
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

    return RerouteImportSlot(process, slot, code);
}

}  // namespace harness
