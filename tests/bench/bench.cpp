// bench: what each program costs beside the minimal window program (scripts/bench.sh runs it).
//
//   bench OUT_DIR MINIMAL_X86 DIST_X86 RUNS NAME...
//
// For every NAME (a program built beside this tool, or a DLL such as melviolib.dll, whose size
// alone is measured) it writes one row into OUT_DIR\results.md and OUT_DIR\results.tsv (UTF-8),
// and every start into OUT_DIR\samples.tsv:
// - the size of its 32-bit file in DIST_X86 and of that file's resources, beside MINIMAL_X86;
// - start to first idle paint, CPU to first paint and peak working set: RUNS rounds in which
//   each program and the minimal program start in turn, so that the load of the moment falls
//   on both alike; the median of each figure with its range, and of its ratio in each pair;
// - CPU used over 10 s of idling, every program running at once beside the minimal program.
// Exit code 0 when every program was measured in every round.
#include "harness.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace harness;

namespace {

const wchar_t kMinimal[] = L"minimal";
constexpr Duration kIdleSpan = 10s;
constexpr Duration kSettle = 1s;

// ---- Files ------------------------------------------------------------------------------------

struct FileSize {
    bool ok = false;
    double bytes = 0;
    double resources = 0;  // the .rsrc section as it lies in the file
};

// The size of a PE file and of its resource section, read from its section table.
FileSize SizeOf(const std::wstring& path)
{
    FileSize size;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return size;
    LARGE_INTEGER bytes = {};
    GetFileSizeEx(file, &bytes);
    std::vector<BYTE> data((size_t)bytes.QuadPart);
    DWORD read = 0;
    BOOL readAll = ReadFile(file, data.data(), (DWORD)data.size(), &read, NULL) &&
                   read == data.size();
    CloseHandle(file);
    if (!readAll || data.size() < sizeof(IMAGE_DOS_HEADER))
        return size;
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(data.data());
    size_t fileHeader = (size_t)dos->e_lfanew + sizeof(DWORD);  // after the "PE\0\0" signature
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || fileHeader + sizeof(IMAGE_FILE_HEADER) > data.size())
        return size;
    auto* header = reinterpret_cast<const IMAGE_FILE_HEADER*>(data.data() + fileHeader);
    size_t sections = fileHeader + sizeof(IMAGE_FILE_HEADER) + header->SizeOfOptionalHeader;
    if (sections + header->NumberOfSections * sizeof(IMAGE_SECTION_HEADER) > data.size())
        return size;
    auto* section = reinterpret_cast<const IMAGE_SECTION_HEADER*>(data.data() + sections);
    for (int i = 0; i < header->NumberOfSections; ++i)
        if (memcmp(section[i].Name, ".rsrc", 6) == 0)
            size.resources += section[i].SizeOfRawData;
    size.bytes = (double)bytes.QuadPart;
    size.ok = true;
    return size;
}

// ---- Runs -------------------------------------------------------------------------------------

double Milliseconds(const FILETIME& time)
{
    ULARGE_INTEGER t;
    t.LowPart = time.dwLowDateTime;
    t.HighPart = time.dwHighDateTime;
    return t.QuadPart / 10000.0;
}

const char* WineVersion()
{
    using WineGetVersion = const char*(CDECL*)(void);
    auto get = reinterpret_cast<WineGetVersion>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return get != nullptr ? get() : nullptr;
}

double CpuMs(const FILETIME& kernel, const FILETIME& user)
{
    return Milliseconds(kernel) + Milliseconds(user);
}

// CPU time (user and kernel) the process has used so far, in ms. Wine 8 answers GetProcessTimes
// for another process with the caller's own times; there the times of the process's threads are
// added up instead (a thread that has already ended is not counted).
double CpuMs(const Program& program)
{
    FILETIME created, exited, kernel, user;
    if (WineVersion() == nullptr)
        return GetProcessTimes(program.Handle(), &created, &exited, &kernel, &user)
                   ? CpuMs(kernel, user)
                   : -1;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    double total = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != program.Pid())
            continue;
        HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        if (thread == NULL)
            continue;
        if (GetThreadTimes(thread, &created, &exited, &kernel, &user))
            total += CpuMs(kernel, user);
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return total;
}

double PeakMiB(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(process, &counters, sizeof(counters)))
        return -1;
    return counters.PeakWorkingSetSize / (1024.0 * 1024.0);
}

double Now()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return count.QuadPart * 1000.0 / frequency.QuadPart;
}

// The program's first window (main window, main dialog or message box) is shown, and its thread
// is back in its loop. Program has waited until the process first waited for input, which it
// does only when nothing is left to paint.
bool FirstWindowIdle(const Program& program)
{
    HWND hwnd = NULL;
    WaitFor([&] {
        auto windows = TopLevelWindows(program.Pid());
        hwnd = windows.empty() ? NULL : windows.front();
        return hwnd != NULL;
    });
    return hwnd != NULL && Barrier(hwnd);
}

struct Sample {
    double startMs, cpuMs, peakMiB;
};

struct Row {
    std::wstring name;
    bool dll = false;
    FileSize file;
    // The program's starts, each with the start of the minimal program paired with it.
    std::vector<Sample> runs, minimalRuns;
    std::vector<std::string> problems;  // starts that failed, and why
    double idleCpuMs = -1;
};

// Starts the program and waits for its first idle paint; `startedAt` is when the last attempt
// began. Wine's CreateProcess now and then fails with an internal error (1359): such a start is
// made again, and noted. A program that starts but shows no window is at fault: NULL.
std::unique_ptr<Program> Start(Row& row, double& startedAt)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        startedAt = Now();
        auto program = std::make_unique<Program>(row.name);
        if (program->Handle() == NULL) {
            row.problems.push_back("did not start (CreateProcess failed)");
            continue;
        }
        if (FirstWindowIdle(*program))
            return program;
        row.problems.push_back("showed no window in time");
        return nullptr;
    }
    return nullptr;
}

// One start of the program, up to its first idle paint; the program is ended afterwards.
bool MeasureStart(Row& row, Sample& sample)
{
    double startedAt;
    std::unique_ptr<Program> program = Start(row, startedAt);
    if (program == nullptr)
        return false;
    sample.startMs = Now() - startedAt;
    sample.cpuMs = CpuMs(*program);
    sample.peakMiB = PeakMiB(program->Handle());
    if (sample.cpuMs >= 0 && sample.peakMiB >= 0)
        return true;
    row.problems.push_back("had counters that could not be read");
    return false;
}

// One start of the minimal program and one of the program, in the order given.
void MeasurePair(Row& minimal, Row& row, bool minimalFirst)
{
    Sample theirs, mine;
    bool measured = minimalFirst ? MeasureStart(minimal, theirs) && MeasureStart(row, mine)
                                 : MeasureStart(row, mine) && MeasureStart(minimal, theirs);
    if (!measured)
        return;
    minimal.runs.push_back(theirs);
    row.minimalRuns.push_back(theirs);
    row.runs.push_back(mine);
}

// ---- Figures ----------------------------------------------------------------------------------

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Format(const char* format, double value)
{
    char text[64];
    snprintf(text, sizeof(text), format, value);
    return text;
}

const char kNone[] = "–";

std::string Ratio(double ratio)
{
    return Format("%.2f×", ratio);
}

// The median of one figure over the runs, with its range: "312 (290–350)".
std::string MedianAndRange(const std::vector<Sample>& runs, double Sample::*field,
                           const char* format)
{
    std::vector<double> values;
    for (const Sample& sample : runs)
        values.push_back(sample.*field);
    if (values.empty())
        return kNone;
    auto [min, max] = std::minmax_element(values.begin(), values.end());
    return Format(format, Median(values)) + " (" + Format(format, *min) + "–" +
           Format(format, *max) + ")";
}

// The median of the program's figure over the minimal program's in the start just before it.
std::string PairedRatio(const Row& row, double Sample::*field)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < row.runs.size(); ++i)
        if (row.minimalRuns[i].*field > 0)
            ratios.push_back(row.runs[i].*field / (row.minimalRuns[i].*field));
    return ratios.empty() ? kNone : Ratio(Median(ratios));
}

const char* const kHeadings[] = {"program",
                                 "file KiB",
                                 "file×",
                                 "resources KiB",
                                 "file× without resources",
                                 "start ms",
                                 "start×",
                                 "CPU ms",
                                 "CPU×",
                                 "peak MiB",
                                 "peak×",
                                 "idle CPU ms per 10 s"};

// The cells of one row; `minimal` is the minimal program's row (its file and all its starts).
std::vector<std::string> Cells(const Row& row, const Row& minimal)
{
    std::vector<std::string> cells = {Utf8(row.name)};
    if (row.file.ok) {
        double code = row.file.bytes - row.file.resources;
        double minimalCode = minimal.file.bytes - minimal.file.resources;
        cells.push_back(Format("%.1f", row.file.bytes / 1024));
        cells.push_back(Ratio(row.file.bytes / minimal.file.bytes));
        cells.push_back(Format("%.1f", row.file.resources / 1024));
        cells.push_back(Ratio(code / minimalCode));
    } else {
        cells.insert(cells.end(), 4, kNone);
    }
    if (row.dll) {
        cells.insert(cells.end(), 7, kNone);
        return cells;
    }
    const std::pair<double Sample::*, const char*> figures[] = {
        {&Sample::startMs, "%.0f"}, {&Sample::cpuMs, "%.0f"}, {&Sample::peakMiB, "%.1f"}};
    for (auto [field, format] : figures) {
        cells.push_back(MedianAndRange(row.runs, field, format));
        cells.push_back(&row == &minimal ? Ratio(1) : PairedRatio(row, field));
    }
    cells.push_back(row.idleCpuMs >= 0 ? Format("%.0f", row.idleCpuMs) : kNone);
    return cells;
}

std::string Table(const std::vector<Row>& rows, bool markdown)
{
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i)
            out += (markdown ? (i ? " | " : "| ") : (i ? "\t" : "")) + cells[i];
        out += markdown ? " |\n" : "\n";
    };
    line(std::vector<std::string>(std::begin(kHeadings), std::end(kHeadings)));
    if (markdown) {
        std::vector<std::string> rule(std::size(kHeadings), "---:");
        rule[0] = "---";
        line(rule);
    }
    for (const Row& row : rows)
        line(Cells(row, rows.front()));
    return out;
}

// Every start, for a closer look: the program's figures beside the minimal start before it.
std::string Samples(const std::vector<Row>& rows)
{
    std::string out = "program\trun\tstart ms\tCPU ms\tpeak MiB\tminimal start ms\t"
                      "minimal CPU ms\tminimal peak MiB\n";
    for (size_t r = 1; r < rows.size(); ++r)
        for (size_t i = 0; i < rows[r].runs.size(); ++i) {
            const Sample& mine = rows[r].runs[i];
            const Sample& minimal = rows[r].minimalRuns[i];
            out += Utf8(rows[r].name) + "\t" + std::to_string(i + 1);
            for (double value : {mine.startMs, mine.cpuMs, mine.peakMiB, minimal.startMs,
                                 minimal.cpuMs, minimal.peakMiB})
                out += Format("\t%.1f", value);
            out += "\n";
        }
    return out;
}

std::string Explanation(int runs)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    const char* wine = WineVersion();
    // Which files ran, and why when not the shipped ones (scripts/bench.sh).
    const char* runFiles = getenv("BENCH_RUN_FILES");
    char date[16];
    snprintf(date, sizeof(date), "%d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    return "# What each program costs\n\n"
           "Measured by `scripts/bench.sh` on " + std::string(date) + ". Sizes are of the 32-bit "
           "files in `dist/x86`, what users get. Every run-time figure is of " +
           (runFiles ? std::string(runFiles) + ", "
                     : std::string("the x86_64 build of the same sources, ")) +
           (wine ? "under Wine " + std::string(wine) + " on a private virtual desktop"
                 : std::string("under 64-bit Windows")) +
           ". Each program is set beside `minimal`, a window class, one window and the message "
           "loop built with the same compiler and settings (`tests/bench/minimal`): a ratio (×) "
           "above 1 is what the program's facility costs. The machine may be busy with other "
           "work: the ratios of starts side by side count more than the milliseconds.\n\n"
           "- **file KiB**: the size of the 32-bit file; **file×**: as a ratio to the minimal "
           "program's 32-bit file.\n"
           "- **resources KiB**: the file's resource section (menus, dialogs, icons, bitmaps, "
           "the manifest) as it lies in the file; **file× without resources**: the rest of the "
           "file, code and data, as a ratio to the same part of the minimal program.\n"
           "- **start ms**: from `CreateProcess` until the first window (main window, main "
           "dialog or message box) is shown and painted and the program waits for input "
           "(`WaitForInputIdle`, the window visible, then a `WM_NULL` sent to it has come back). "
           "Median of " + std::to_string(runs) + " starts, the range (min–max) in brackets.\n"
           "- **CPU ms**: user and kernel CPU time of the process up to that moment (under Wine "
           "the sum of its threads' `GetThreadTimes`, counted in 10 ms steps). Median and range "
           "as above.\n"
           "- **peak MiB**: the peak working set up to that moment (`GetProcessMemoryInfo`, "
           "`PeakWorkingSetSize`; under Wine the resident memory of the process, Wine's own "
           "libraries included). Median and range as above.\n"
           "- **start×, CPU×, peak×**: the starts take turns, minimal, program, minimal, "
           "program, … one program after another, round after round (a new order of the "
           "programs each round; the minimal program goes first in odd rounds and second in "
           "even ones). Each figure of a program is divided by the minimal program's in the "
           "start paired with it, and the column gives the median of these ratios, so that the "
           "load of the moment falls on both alike.\n"
           "- **idle CPU ms per 10 s**: CPU time used over 10 s once started, every program and "
           "the minimal one running at once and nobody touching them: the timers that a "
           "program is meant to have show here, and nothing else should.\n\n"
           "`samples.tsv` beside this file holds every start.\n\n";
}

bool WriteText(const std::wstring& path, const std::string& text)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
    return fclose(file) == 0 && ok;
}

double Seconds(double since)
{
    return (Now() - since) / 1000;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 6) {
        fwprintf(stderr, L"usage: bench OUT_DIR MINIMAL_X86 DIST_X86 RUNS NAME...\n");
        return 2;
    }
    std::wstring outDir = argv[1], minimalX86 = argv[2], distX86 = argv[3];
    int runs = _wtoi(argv[4]);
    if (runs < 1) {
        fwprintf(stderr, L"bench: RUNS must be a positive number\n");
        return 2;
    }
    double begun = Now();

    std::vector<Row> rows(1);
    rows[0].name = kMinimal;
    rows[0].file = SizeOf(minimalX86);
    for (int i = 5; i < argc; ++i) {
        Row row;
        row.name = argv[i];
        row.dll = row.name.size() > 4 && row.name.compare(row.name.size() - 4, 4, L".dll") == 0;
        row.file = SizeOf(distX86 + L"\\" + (row.dll ? row.name : row.name + L".exe"));
        rows.push_back(row);
    }
    for (const Row& row : rows)
        if (!row.file.ok) {
            fwprintf(stderr, L"bench: cannot read the 32-bit file of %ls\n", row.name.c_str());
            return 1;
        }

    // Idling, everything at once. This also brings every program's files into the cache before
    // the timed starts.
    {
        std::vector<std::unique_ptr<Program>> running;
        std::vector<Row*> idling;
        for (Row& row : rows) {
            if (row.dll)
                continue;
            double startedAt;
            if (auto program = Start(row, startedAt)) {
                running.push_back(std::move(program));
                idling.push_back(&row);
            }
        }
        Sleep((DWORD)kSettle.count());
        std::vector<double> before;
        for (auto& program : running)
            before.push_back(CpuMs(*program));
        Sleep((DWORD)kIdleSpan.count());
        for (size_t i = 0; i < running.size(); ++i) {
            double after = CpuMs(*running[i]);
            if (before[i] >= 0 && after >= 0)
                idling[i]->idleCpuMs = after - before[i];
        }
        fwprintf(stderr, L"bench: idle CPU measured (%.0f s)\n", Seconds(begun));
    }

    // The pairs come in a new order each round, and the minimal program goes first in odd
    // rounds and second in even ones: neither the place in a round nor the place in a pair
    // favours one side.
    std::vector<Row*> programs;
    for (Row& row : rows)
        if (&row != &rows[0] && !row.dll)
            programs.push_back(&row);
    std::mt19937 shuffler;
    for (int round = 1; round <= runs; ++round) {
        std::shuffle(programs.begin(), programs.end(), shuffler);
        for (Row* row : programs)
            MeasurePair(rows[0], *row, round % 2 == 1);
        fwprintf(stderr, L"bench: round %d of %d (%.0f s)\n", round, runs, Seconds(begun));
    }

    // Complete: every program measured in every round, and idling.
    bool complete = rows[0].idleCpuMs >= 0;
    for (Row* row : programs)
        complete = complete && (int)row->runs.size() == runs && row->idleCpuMs >= 0;
    std::string notes;
    for (const Row& row : rows)
        for (const std::string& problem : row.problems)
            notes += "- a start of " + Utf8(row.name) + " " + problem + ".\n";
    std::string markdown = Explanation(runs) + Table(rows, true);
    if (!notes.empty())
        markdown += "\n" + notes;
    if (!WriteText(outDir + L"\\results.md", markdown) ||
        !WriteText(outDir + L"\\results.tsv", Table(rows, false)) ||
        !WriteText(outDir + L"\\samples.tsv", Samples(rows))) {
        fwprintf(stderr, L"bench: cannot write into %ls\n", outDir.c_str());
        return 1;
    }
    return complete ? 0 : 1;
}
