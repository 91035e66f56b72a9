/*
 * Runs one extraction per job on the worker thread and passes its outcome to the UI thread through
 * the shared install state.
 */
#include "KxInstall/KXInstallThread.h"

#include "KxInstall/KxExtract.h"
#include "KxInstall/KxInstallInfo.h"

namespace {

void RecordOutcome(const KxExtractOutcome& outcome) {
    KxInstallInfo::Instance().extractFailed.exchange(outcome.failedEntries);
    KxInstallInfo::Instance().extractState.exchange(outcome.archiveOpened ? KX_EXTRACT_FINISHED
                                                                          : KX_EXTRACT_NO_ARCHIVE);
}

}  // namespace

void CKXInstallThread::ProcessJob(UNINSTALL_INFO& job) {
    // Clears the result of an earlier job, so that it is not taken for this one's.
    KxInstallInfo::Instance().extractState.exchange(KX_EXTRACT_PENDING);
    ExtractZipWithProgress(job.zipPath, job.destFolder, job.onProgress, nullptr, &RecordOutcome);
}
