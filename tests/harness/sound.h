// Sound under test: there is no sound card, so the test run sends what Wine plays into a file
// (SOUND_CAPTURE, set by scripts/wine-desktop.sh), and tests write the wave files programs play.
#pragma once

#include "wait.h"

#include <string>

namespace harness {

// The sample rate of the waves that WriteWave writes.
constexpr int kWaveRate = 22050;

// The file that receives the raw samples Wine plays, as a Windows path; empty when the run
// captures no sound.
std::wstring SoundCaptureFile();

// Writes a mono 16-bit PCM wave of `seconds` at kWaveRate: a loud 441 Hz square wave.
void WriteWave(const std::wstring& path, double seconds);

// Writes a mono 16-bit PCM wave at kWaveRate that holds `samples` (two bytes each, as the sound
// output receives them); false when the file cannot be written.
bool SaveWave(const std::wstring& path, const std::string& samples);

// Waits until the sound output begins with the first tenth of a second of the wave at
// `wavePath`, sample for sample: a wave at kWaveRate with the 44-byte header of WriteWave's, which
// Wine hands to the device as it is. Delete the output file before the sound starts.
bool HeardWaveStart(const std::wstring& wavePath, Duration timeout = kWait);

}  // namespace harness
