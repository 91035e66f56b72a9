#pragma once
// The install worker: runs each install job's extraction on its own thread.
#include <functional>

#include "KxInstall/KXThread.h"
#include "kit/base/KitString.h"

// One install job (the name is historical: the job installs).
struct UNINSTALL_INFO {
    CKitString zipPath;
    CKitString destFolder;
    std::function<void(int done, int total)>
        onProgress;  // called on the worker thread; may be empty
};

class CKXInstallThread : public CKXThread<UNINSTALL_INFO> {
public:
    CKXInstallThread() = default;
    // Joins while this object is still whole, so a running job never meets
    // a half-destroyed worker.
    ~CKXInstallThread() override { Stop(); }

protected:
    // Extracts the archive and records its outcome in the install state
    // before the final progress report.
    void ProcessJob(UNINSTALL_INFO& job) override;
};
