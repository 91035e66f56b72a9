// Extracts one archive the way the installer does (progress stored into the
// install state) and prints the time spent inside the extraction and the
// process's peak working set.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "KxInstall/KxExtract.h"
#include "KxInstall/KxInstallInfo.h"

// wmain keeps shell32 (and all it loads) out of the process, so start-up
// costs what miniunz's does.
int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kx_extract_bench <archive> <destination folder>\n");
        return 2;
    }
    auto onProgress = [](int done, int total) {
        KxInstallInfo::Instance().progressDone.exchange(done);
        KxInstallInfo::Instance().progressTotal.exchange(total);
    };
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const KxExtractOutcome outcome = ExtractZipWithProgress(argv[1], argv[2], onProgress, nullptr);
    QueryPerformanceCounter(&end);

    PROCESS_MEMORY_COUNTERS memory = {};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("seconds=%.6f entries=%d failed=%d opened=%d peak_working_set=%lu\n",
                double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart),
                outcome.entryCount, outcome.failedEntries, outcome.archiveOpened ? 1 : 0,
                static_cast<unsigned long>(memory.PeakWorkingSetSize));
    return outcome.archiveOpened && outcome.failedEntries == 0 ? 0 : 1;
}
