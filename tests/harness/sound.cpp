/*
 * Writes 16-bit mono wave files and tells whether the captured sound begins with the samples of
 * one. SaveWave writes a 44-byte header and HeardWaveStart skips as much, so the two must change
 * together.
 */
#include "sound.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace harness {

namespace {

std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::wstring SoundCaptureFile()
{
    WCHAR unixPath[MAX_PATH] = L"";
    DWORD n = GetEnvironmentVariableW(L"SOUND_CAPTURE", unixPath, MAX_PATH);
    // A result of MAX_PATH or more means that the value did not fit in the buffer.
    if (n == 0 || n >= MAX_PATH || unixPath[0] != L'/')
        return L"";
    // A Unix path, seen through Wine's drive of the root.
    std::wstring path = std::wstring(L"Z:") + unixPath;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

void WriteWave(const std::wstring& path, double seconds)
{
    DWORD count = (DWORD)(kWaveRate * seconds);
    std::string samples;
    samples.reserve(count * 2);
    for (DWORD i = 0; i < count; ++i) {
        // A square wave of 50 samples a period: i = 0 to 24 gives -12000, 25 to 49 gives 12000.
        WORD sample = (WORD)((i / 25) % 2 ? 12000 : -12000);
        samples += (char)(sample & 0xFF);
        samples += (char)(sample >> 8);
    }
    SaveWave(path, samples);
}

bool SaveWave(const std::wstring& path, const std::string& samples)
{
    DWORD dataSize = (DWORD)samples.size();
    std::ofstream out(path.c_str(), std::ios::binary);
    auto u32 = [&](DWORD v) { out.write((const char*)&v, 4); };
    auto u16 = [&](WORD v) { out.write((const char*)&v, 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kWaveRate);
    u32(kWaveRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    out.write(samples.data(), (std::streamsize)samples.size());
    return out.good();
}

bool HeardWaveStart(const std::wstring& wavePath, Duration timeout)
{
    // The samples follow the RIFF and format headers, 44 bytes.
    std::string wave = ReadFileBytes(wavePath);
    // A tenth of a second at 2 bytes a sample, or less if the wave is shorter.
    std::string start = wave.size() > 44 ? wave.substr(44, kWaveRate / 10 * 2) : "";
    std::wstring capture = SoundCaptureFile();
    return !start.empty() && !capture.empty() &&
           WaitFor([&] { return ReadFileBytes(capture).substr(0, start.size()) == start; },
                   timeout);
}

}  // namespace harness
