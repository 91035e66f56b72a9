#include "KxInstall/KxExtract.h"

#include "KxInstall/KxEntryName.h"
#include "kit/zip/ZipArchive.h"

namespace {

bool ExtractEntry(CZipArchive& archive, int index) {
    ZipEntry entry;
    if (!archive.GetEntry(index, entry)) return false;
    const CKitString name = ReduceEntryName(entry.name);
    if (!IsEntryTargetSafe(archive.GetBaseFolder(), name)) return false;
    return archive.ExtractToFile(index, name);
}

}  // namespace

KxExtractOutcome ExtractZipWithProgress(const CKitString& zipPath, const CKitString& destFolder,
                                        KxProgressCallback onProgress, const char* password,
                                        const KxOutcomeCallback& onOutcome) {
    KxExtractOutcome outcome;
    {
        CZipArchive archive;
        outcome.archiveOpened = archive.OpenFile(zipPath, password);
        archive.SetBaseFolder(destFolder);
        outcome.entryCount = archive.GetEntryCount();
        for (int i = 0; i < outcome.entryCount; ++i) {
            if (!ExtractEntry(archive, i)) ++outcome.failedEntries;
            if (onProgress) onProgress(i, outcome.entryCount);
        }
    }
    if (onOutcome) onOutcome(outcome);
    if (onProgress) onProgress(outcome.entryCount, outcome.entryCount);
    onProgress = nullptr;
    return outcome;
}
