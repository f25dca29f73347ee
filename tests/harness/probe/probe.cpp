// probe.dll: the tests put it into a program under test before the program's first instruction
// (tests/harness/probe.h). As it loads, it points the program's import slots of the functions
// the test named at recording stand-ins, which write one record per call into the memory it
// shares with the test and then call the real function. Only the program's own imports are
// redirected, so the records are the program's calls and not the system's calls on its behalf.
// The same way it puts the stand-ins the test chose in place of platform functions (a recorded
// call of one then goes to the stand-in), and it notes every error exception the program raises.
// It also reads, on the test's request, the main window class as the program's process sees it.
#include "probe_shared.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <initializer_list>
#include <type_traits>

using namespace harness;

namespace {

ProbeShared* shared;

template <typename T>
UINT64 Word(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return (UINT64)(UINT_PTR)value;
    else
        return (UINT64)value;
}

void CopyText(WCHAR* to, int capacity, LPCWSTR text)
{
    if (text == NULL)
        return;
    if (IS_INTRESOURCE(text)) {
        wsprintfW(to, L"#%u", (unsigned)(UINT_PTR)text);
        return;
    }
    lstrcpynW(to, text, capacity);
}

ProbeRecord* Begin(LONG function, std::initializer_list<UINT64> args)
{
    LONG entered = InterlockedIncrement(&shared->order);
    LONG index = InterlockedIncrement(&shared->count) - 1;
    if (index >= kProbeMaxRecords)
        return nullptr;
    ProbeRecord* record = &shared->records[index];
    record->function = function;
    record->entered = entered;
    int i = 0;
    for (UINT64 arg : args)
        if (i < kProbeMaxArgs)
            record->args[i++] = arg;
    return record;
}

void End(ProbeRecord* record, UINT64 result, void (*describe)(ProbeRecord&))
{
    if (record == nullptr)
        return;
    record->result = result;
    if (describe != nullptr)
        describe(*record);
    MemoryBarrier();
    record->returned = InterlockedIncrement(&shared->order);
}

// ---- What a record keeps beyond the arguments, by function ------------------------------------

void TextOfFirst(ProbeRecord& r)
{
    CopyText(r.text, 64, (LPCWSTR)(UINT_PTR)r.args[0]);
}

void TextOfSecond(ProbeRecord& r)
{
    CopyText(r.text, 64, (LPCWSTR)(UINT_PTR)r.args[1]);
}

void NarrowTextOfSecond(ProbeRecord& r)
{
    LPCSTR text = (LPCSTR)(UINT_PTR)r.args[1];
    if (text == NULL)
        return;
    if (IS_INTRESOURCE(text))
        wsprintfW(r.text, L"#%u", (unsigned)(UINT_PTR)text);
    else
        MultiByteToWideChar(CP_ACP, 0, text, -1, r.text, 63);
}

void PaintDc(ProbeRecord& r)  // EndPaint: the DC it releases
{
    const PAINTSTRUCT* ps = (const PAINTSTRUCT*)(UINT_PTR)r.args[1];
    if (ps != NULL)
        r.details[0] = Word(ps->hdc);
}

void NotifyIcon(ProbeRecord& r)  // Shell_NotifyIconW
{
    const NOTIFYICONDATAW* nid = (const NOTIFYICONDATAW*)(UINT_PTR)r.args[1];
    if (nid == NULL)
        return;
    r.details[0] = nid->cbSize;
    r.details[1] = Word(nid->hWnd);
    r.details[2] = nid->uID;
    r.details[3] = nid->uFlags;
    r.details[4] = nid->uCallbackMessage;
    r.details[5] = Word(nid->hIcon);
    CopyText(r.text, 64, nid->szTip);
}

void MciCommand(ProbeRecord& r)  // mciSendCommandW: the device that MCI_OPEN opened
{
    if (r.args[1] != MCI_OPEN || r.args[3] == 0)
        return;
    const MCI_OPEN_PARMSW* open = (const MCI_OPEN_PARMSW*)(UINT_PTR)r.args[3];
    r.details[0] = open->wDeviceID;
    if ((r.args[2] & MCI_OPEN_TYPE) && !(r.args[2] & MCI_OPEN_TYPE_ID))
        CopyText(r.text, 64, open->lpstrDeviceType);
}

// ---- The stand-ins ----------------------------------------------------------------------------

// Each recorded function has a state of its own, told apart by Id.
template <int Id>
struct State {
    static inline void* real = nullptr;  // the function the program imported
    static inline LONG function = -1;    // its index in the test's list
    static inline void (*describe)(ProbeRecord&) = nullptr;
};

template <int Id, typename R, typename... A>
R WINAPI Recorded(A... args)
{
    ProbeRecord* record = Begin(State<Id>::function, {Word(args)...});
    R result = reinterpret_cast<R(WINAPI*)(A...)>(State<Id>::real)(args...);
    End(record, Word(result), State<Id>::describe);
    return result;
}

struct Hook {
    const char* name;
    void* standIn;
    void** real;
    LONG* function;
};

template <int Id, typename R, typename... A>
Hook MakeHook(const char* name, R(WINAPI*)(A...), void (*describe)(ProbeRecord&))
{
    State<Id>::describe = describe;
    return {name, (void*)&Recorded<Id, R, A...>, &State<Id>::real, &State<Id>::function};
}

// The function's type only, from its declaration: the probe itself imports none of them, so it
// loads no library into the program that the program would not load.
#define HOOK(name, describe) MakeHook<__COUNTER__>(#name, (decltype(&name))nullptr, describe)

const Hook hooks[] = {
    // GDI objects and painting
    HOOK(CreatePen, nullptr),
    HOOK(CreateSolidBrush, nullptr),
    HOOK(CreateHatchBrush, nullptr),
    HOOK(GetStockObject, nullptr),
    HOOK(SelectObject, nullptr),
    HOOK(DeleteObject, nullptr),
    HOOK(BeginPaint, nullptr),
    HOOK(EndPaint, PaintDc),
    // menus, windows, icons, message boxes
    HOOK(LoadMenuW, TextOfSecond),
    HOOK(GetSubMenu, nullptr),
    HOOK(TrackPopupMenu, nullptr),
    HOOK(DestroyMenu, nullptr),
    HOOK(DestroyWindow, nullptr),
    HOOK(ShowWindow, nullptr),
    HOOK(LoadImageW, TextOfSecond),
    HOOK(DestroyIcon, nullptr),
    HOOK(MessageBoxW, TextOfSecond),
    HOOK(Shell_NotifyIconW, NotifyIcon),
    // multimedia
    HOOK(mciSendCommandW, MciCommand),
    // libraries
    HOOK(LoadLibraryW, TextOfFirst),
    HOOK(LoadLibraryExW, TextOfFirst),
    HOOK(GetProcAddress, NarrowTextOfSecond),
    HOOK(FreeLibrary, nullptr),
};

// ---- Stand-ins for a platform that behaves otherwise ------------------------------------------

HMODULE(WINAPI* realLoadLibraryExW)(LPCWSTR, HANDLE, DWORD);

HMODULE WINAPI LoadLibraryExWithoutSearchFlags(LPCWSTR name, HANDLE file, DWORD flags)
{
    const DWORD searchFlags = 0x1F00;  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR ... _DEFAULT_DIRS
    if (flags & searchFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    return realLoadLibraryExW(name, file, flags);
}

BOOL(WINAPI* realSetPixelV)(HDC, int, int, COLORREF);

BOOL WINAPI SetPixelVFailsOutsideClipping(HDC dc, int x, int y, COLORREF color)
{
    if (!PtVisible(dc, x, y))
        return FALSE;
    return realSetPixelV(dc, x, y, color);
}

// ---- Exceptions -------------------------------------------------------------------------------

// Sees every exception before any handler of the program's; notes the error ones (the top two
// bits set) and lets the program's own handling go on as usual.
LONG CALLBACK NoteException(EXCEPTION_POINTERS* info)
{
    DWORD code = info->ExceptionRecord->ExceptionCode;
    if ((code & 0xC0000000) == 0xC0000000) {
        LONG index = InterlockedIncrement(&shared->exceptionCount) - 1;
        if (index < kProbeMaxExceptions)
            shared->exceptionCodes[index] = code;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Points every import slot of the program for `name` at `standIn`; false if it imports none.
bool Redirect(const char* name, void* standIn, void** real)
{
    BYTE* base = (BYTE*)GetModuleHandleW(NULL);
    auto* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool found = false;
    for (auto* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + imports.VirtualAddress); d->Name; ++d) {
        if (d->OriginalFirstThunk == 0)
            continue;  // names gone: the loader bound the slots in place
        auto* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
        auto* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (lstrcmpA((const char*)byName->Name, name) != 0)
                continue;
            DWORD protect;
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                           &protect);
            *real = (void*)slots->u1.Function;
            slots->u1.Function = (ULONG_PTR)standIn;
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protect, &protect);
            found = true;
        }
    }
    return found;
}

void PlaceStandIns()
{
    if ((shared->standIns & kLoadLibraryExWithoutSearchFlags) &&
        Redirect("LoadLibraryExW", (void*)&LoadLibraryExWithoutSearchFlags,
                 (void**)&realLoadLibraryExW))
        shared->standInsPlaced |= kLoadLibraryExWithoutSearchFlags;
    if ((shared->standIns & kSetPixelVFailsOutsideClipping) &&
        Redirect("SetPixelV", (void*)&SetPixelVFailsOutsideClipping, (void**)&realSetPixelV))
        shared->standInsPlaced |= kSetPixelVFailsOutsideClipping;
}

// After the stand-ins: a recorded function that has one records the calls that go to it.
void RedirectNamedFunctions()
{
    for (LONG i = 0; i < shared->functionCount && i < kProbeMaxFunctions; ++i)
        for (const Hook& hook : hooks)
            if (lstrcmpA(hook.name, shared->functions[i]) == 0) {
                shared->known[i] = 1;
                *hook.function = i;
                shared->imported[i] = Redirect(hook.name, hook.standIn, hook.real);
            }
}

SIZE IconSize(HICON icon)
{
    SIZE size = {0, 0};
    ICONINFO info;
    if (icon == NULL || !GetIconInfo(icon, &info))
        return size;
    BITMAP bm;
    if (GetObjectW(info.hbmMask, sizeof(bm), &bm)) {
        size.cx = bm.bmWidth;
        // A monochrome icon keeps its AND and XOR masks one above the other.
        size.cy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    }
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return size;
}

}  // namespace

// Run by the test in a thread of its own in the program: fills shared->classValues for the
// class named there.
extern "C" __declspec(dllexport) DWORD WINAPI ReadClass(LPVOID)
{
    ProbeClassValues& v = shared->classValues;
    HINSTANCE exe = GetModuleHandleW(NULL);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    v.found = GetClassInfoExW(exe, v.name, &wc) != 0;
    v.style = wc.style;
    v.clsExtra = wc.cbClsExtra;
    v.wndExtra = wc.cbWndExtra;
    v.icon = Word(wc.hIcon);
    v.smallIcon = Word(wc.hIconSm);
    v.cursor = Word(wc.hCursor);
    v.background = Word(wc.hbrBackground);
    v.menuName[0] = L'\0';
    CopyText(v.menuName, 32, wc.lpszMenuName);
    SIZE icon = IconSize(wc.hIcon), smallIcon = IconSize(wc.hIconSm);
    v.iconWidth = icon.cx;
    v.iconHeight = icon.cy;
    v.smallIconWidth = smallIcon.cx;
    v.smallIconHeight = smallIcon.cy;
    const UINT flags = LR_DEFAULTSIZE | LR_SHARED;
    v.systemIcon = Word(LoadImageW(NULL, IDI_APPLICATION, IMAGE_ICON, 0, 0, flags));
    v.programIcon = FindResourceW(exe, L"MYICON", RT_GROUP_ICON) == NULL
                        ? 0
                        : Word(LoadImageW(exe, L"MYICON", IMAGE_ICON, 0, 0, flags));
    v.arrowCursor = Word(LoadImageW(NULL, IDC_ARROW, IMAGE_CURSOR, 0, 0, flags));
    v.whiteBrush = Word(GetStockObject(WHITE_BRUSH));
    v.defaultIconWidth = GetSystemMetrics(SM_CXICON);
    v.defaultIconHeight = GetSystemMetrics(SM_CYICON);
    return v.found;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    DisableThreadLibraryCalls(instance);
    WCHAR name[64];
    ProbeMappingName(GetCurrentProcessId(), name);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (mapping == NULL)
        return FALSE;
    // The view and the mapping stay for the life of the process.
    shared = (ProbeShared*)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeShared));
    if (shared == nullptr)
        return FALSE;
    shared->readClass = Word(&ReadClass);
    AddVectoredExceptionHandler(1, NoteException);
    PlaceStandIns();
    RedirectNamedFunctions();
    MemoryBarrier();
    shared->ready = 1;
    return TRUE;
}
