// A CD audio driver for the media control interface that the tests register for "cdaudio". It
// plays nothing: it answers each command as the file "fakecd.txt" in the current directory says
// and writes every command it receives, one a line, to "fakecd.log" there.
//
// fakecd.txt holds lines "name=number", read again at every command:
//   media=0        no disc in the drive (default 1)
//   status=CODE    MCI_STATUS fails with CODE (default 0, success); likewise play=, stop=
#include <windows.h>

#include <mmddk.h>
#include <mmsystem.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

DWORD Setting(const char* name, DWORD fallback)
{
    char text[1024] = "";
    HANDLE file = CreateFileA("fakecd.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return fallback;
    DWORD read = 0;
    ReadFile(file, text, sizeof(text) - 1, &read, NULL);
    CloseHandle(file);
    text[read] = '\0';
    size_t length = strlen(name);
    for (const char* line = text; *line; line = strchr(line, '\n') ? strchr(line, '\n') + 1 : "")
        if (strncmp(line, name, length) == 0 && line[length] == '=')
            return strtoul(line + length + 1, NULL, 10);
    return fallback;
}

void Log(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof(line) - 1, format, args);
    va_end(args);
    line[n++] = '\n';
    HANDLE file = CreateFileA("fakecd.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL, OPEN_ALWAYS, 0, NULL);
    DWORD written;
    WriteFile(file, line, n, &written, NULL);
    CloseHandle(file);
}

}  // namespace

// Exported by its plain name through fakecd.def.
extern "C" LRESULT CALLBACK DriverProc(DWORD_PTR dwDevID, HDRVR hDrv, UINT wMsg, LPARAM lParam1,
                                       LPARAM lParam2)
{
    switch (wMsg) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
    case DRV_CLOSE:
        return 1;
    case DRV_OPEN:
        // Opened as an MCI device: a CD audio device that takes binary commands only.
        if (lParam2 != 0) {
            auto* open = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(lParam2);
            open->wType = MCI_DEVTYPE_CD_AUDIO;
            open->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
        }
        return 1;
    case MCI_OPEN_DRIVER:
        Log("OPEN");
        return 0;
    case MCI_CLOSE_DRIVER:
        Log("CLOSE");
        return 0;
    case MCI_STATUS: {
        auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(lParam2);
        Log("STATUS flags=%#lx item=%lu", (unsigned long)lParam1,
            status ? (unsigned long)status->dwItem : 0ul);
        if (DWORD error = Setting("status", 0))
            return error;
        if (status != NULL && status->dwItem == MCI_STATUS_MEDIA_PRESENT)
            status->dwReturn = Setting("media", 1);
        return 0;
    }
    case MCI_PLAY:
        Log("PLAY flags=%#lx params=%s", (unsigned long)lParam1, lParam2 ? "yes" : "none");
        return Setting("play", 0);
    case MCI_STOP:
        Log("STOP flags=%#lx params=%s", (unsigned long)lParam1, lParam2 ? "yes" : "none");
        return Setting("stop", 0);
    }
    if (wMsg >= DRV_MCI_FIRST && wMsg <= DRV_MCI_LAST) {
        Log("MCI %#x", wMsg);
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
    return DefDriverProc(dwDevID, hDrv, wMsg, lParam1, lParam2);
}
