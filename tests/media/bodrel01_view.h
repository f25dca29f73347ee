// What bodrel01's tests and gallery share: the ids of its two buttons, and a CD drive for it:
// fakecd.dll (built beside the test programs) registered as the MCI
// driver of "cdaudio" in the prefix for as long as a FakeCdDrive lives. The prefix's own driver,
// or none, comes back when it goes. The driver answers as fakecd.txt in the program's working
// directory says and lists the commands it received in fakecd.log there (see fakecd.cpp).
#pragma once

#include "harness.h"

#include <fstream>
#include <string>
#include <vector>

namespace bodrel01_view {

// The push buttons of the main window (the program's resource.h).
constexpr int IDC_PLAY = 100;
constexpr int IDC_STOP = 101;

class FakeCdDrive {
public:
    FakeCdDrive()
    {
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMciKey, 0, NULL, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, NULL, &key_, NULL) != ERROR_SUCCESS) {
            key_ = NULL;
            return;
        }
        WCHAR value[MAX_PATH] = L"";
        DWORD size = sizeof(value);
        hadDriver_ =
            RegQueryValueExW(key_, L"cdaudio", NULL, NULL, (BYTE*)value, &size) == ERROR_SUCCESS;
        originalDriver_ = value;
        std::wstring fake = harness::ProgramPath(L"fakecd");
        fake.replace(fake.size() - 4, 4, L".dll");
        registered_ = GetFileAttributesW(fake.c_str()) != INVALID_FILE_ATTRIBUTES &&
                      SetDriver(fake) == ERROR_SUCCESS;
    }

    ~FakeCdDrive()
    {
        if (key_ == NULL)
            return;
        if (hadDriver_)
            SetDriver(originalDriver_);
        else
            RegDeleteValueW(key_, L"cdaudio");
        RegCloseKey(key_);
    }

    FakeCdDrive(const FakeCdDrive&) = delete;
    FakeCdDrive& operator=(const FakeCdDrive&) = delete;

    // fakecd.dll is there and the prefix names it for "cdaudio".
    bool Registered() const { return registered_; }

    // What the drive answers a program working in `workDir` from now on: lines "name=number".
    static void Answer(const std::wstring& workDir, const std::string& settings)
    {
        std::ofstream((workDir + L"\\fakecd.txt").c_str(), std::ios::binary) << settings;
    }

    // The commands the drive has received from a program working in `workDir`, one a line.
    static std::vector<std::string> Commands(const std::wstring& workDir)
    {
        std::ifstream in((workDir + L"\\fakecd.log").c_str());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    static constexpr const wchar_t* kMciKey =
        L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI";

    LSTATUS SetDriver(const std::wstring& driver)
    {
        return RegSetValueExW(key_, L"cdaudio", 0, REG_SZ, (const BYTE*)driver.c_str(),
                              (DWORD)(driver.size() + 1) * sizeof(WCHAR));
    }

    HKEY key_ = NULL;
    bool hadDriver_ = false;
    bool registered_ = false;
    std::wstring originalDriver_;
};

}  // namespace bodrel01_view
