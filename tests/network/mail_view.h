// The mail checkers' settings dialog "設定", the same in pelkora01 and pelkora02 but for
// pelkora02's field of minutes between checks: its control ids, what a user types into it, and
// the settings that reach the real POP3 server the test command starts
// (scripts/services.d/dovecot.sh).
#pragma once

#include "harness.h"

#include <string>

namespace mail_view {

constexpr int kServer = 1001;
constexpr int kUser = 1002;
constexpr int kPassword = 1003;
constexpr int kPort = 1004;
constexpr int kInterval = 1007;        // pelkora02 only: minutes between checks
constexpr int kIntervalUpDown = 1008;  // pelkora02 only: the interval's up-down control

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
    harness::SetText(GetDlgItem(dialog, kServer), s.server);
    harness::SetText(GetDlgItem(dialog, kUser), s.user);
    harness::SetText(GetDlgItem(dialog, kPassword), s.password);
    harness::SetText(GetDlgItem(dialog, kPort), s.port);
    if (HWND interval = GetDlgItem(dialog, kInterval))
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

}  // namespace mail_view
