#pragma once
// Extraction of the payload archive into the install folder.
#include <functional>

#include "kit/base/KitString.h"

using KxProgressCallback = std::function<void(int done, int total)>;

struct KxExtractOutcome {
    bool archiveOpened = false;
    int entryCount = 0;
    int failedEntries = 0;  // entries skipped or not written whole
};

using KxOutcomeCallback = std::function<void(const KxExtractOutcome&)>;

// Extracts every entry of the archive below destFolder. After each entry the
// callback gets (index of that entry, entry count), and after the archive is
// closed (count, count); an archive that does not open gives (0, 0). The
// outcome goes to onOutcome just before that final report and is returned.
KxExtractOutcome ExtractZipWithProgress(const CKitString& zipPath, const CKitString& destFolder,
                                        KxProgressCallback onProgress, const char* password,
                                        const KxOutcomeCallback& onOutcome = {});
