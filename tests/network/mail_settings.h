// What a user types into the mail checkers' settings dialog "設定" (pelkora02's has a field for
// the interval, pelkora01's has none), and the settings that reach the real POP3 server the test
// command starts (scripts/services.d/dovecot.sh).
#pragma once

#include "harness.h"
#include "controls.h"

#include <string>

namespace mail {

struct Settings {
    std::wstring server = L"127.0.0.1";
    std::wstring user = L"alice";
    std::wstring password = L"s3cret";
    std::wstring port;
    std::wstring interval = L"3";  // minutes, where the dialog asks for them
};

// Types the settings into the open settings dialog, as pasting over each field would.
inline void Fill(HWND dialog, const Settings& s)
{
    const int IDC_SERVER = 1001, IDC_USER = 1002, IDC_PASSWORD = 1003, IDC_PORT = 1004,
              IDC_INTERVAL = 1007;
    harness::SetText(GetDlgItem(dialog, IDC_SERVER), s.server);
    harness::SetText(GetDlgItem(dialog, IDC_USER), s.user);
    harness::SetText(GetDlgItem(dialog, IDC_PASSWORD), s.password);
    harness::SetText(GetDlgItem(dialog, IDC_PORT), s.port);
    if (HWND interval = GetDlgItem(dialog, IDC_INTERVAL))
        harness::SetText(interval, s.interval);
}

inline std::wstring Env(const wchar_t* name)
{
    WCHAR value[256] = L"";
    DWORD n = GetEnvironmentVariableW(name, value, 256);
    return n > 0 && n < 256 ? value : L"";
}

// The real server's address, port and password, and the user that the environment variable
// `userVariable` names (DOVECOT_POP3_FULL_USER, DOVECOT_POP3_EMPTY_USER). The port is empty when
// the server was not started.
inline Settings RealServer(const wchar_t* userVariable)
{
    Settings s;
    s.port = Env(L"DOVECOT_POP3_PORT");
    s.user = Env(userVariable);
    s.password = Env(L"DOVECOT_POP3_PASSWORD");
    return s;
}

}  // namespace mail
