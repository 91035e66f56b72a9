#pragma once
// The installer's one process-wide record of the wizard's decisions and of
// the extraction's progress; the only state the worker and the UI share.
#include <atomic>
#include <climits>
#include <cstdint>

#include "kit/base/KitString.h"

// What the last extraction came to, stored before its final progress report.
enum KxExtractState : std::int32_t {
    KX_EXTRACT_PENDING = 0,     // no extraction has finished yet
    KX_EXTRACT_FINISHED = 1,    // the archive was read; see extractFailed
    KX_EXTRACT_NO_ARCHIVE = 2,  // the archive could not be opened
};

class KxInstallInfo {
public:
    // Creates the record on first use; every call takes the accessor's mutex
    // for the lookup only.
    static KxInstallInfo& Instance();

    CKitString installPath;
    bool desktopShortcut = true;
    bool addToTaskbar = true;
    // Written by the worker with atomic exchanges, done before total.
    std::atomic<std::int32_t> progressDone{0};
    std::atomic<std::int32_t> progressTotal{INT_MAX};
    // Written by the worker with atomic exchanges, failed count before state.
    std::atomic<std::int32_t> extractFailed{0};
    std::atomic<std::int32_t> extractState{KX_EXTRACT_PENDING};

    KxInstallInfo(const KxInstallInfo&) = delete;
    KxInstallInfo& operator=(const KxInstallInfo&) = delete;

private:
    KxInstallInfo() = default;
    ~KxInstallInfo() = default;
    static void Destroy();
};
