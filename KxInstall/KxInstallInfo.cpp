#include "KxInstall/KxInstallInfo.h"

#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_instanceMutex;
KxInstallInfo* g_instance = nullptr;

}  // namespace

KxInstallInfo& KxInstallInfo::Instance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new KxInstallInfo();
        // Registered after every global object was made, so the record goes
        // before them (the mutex included) at exit.
        std::atexit(&KxInstallInfo::Destroy);
    }
    return *g_instance;
}

void KxInstallInfo::Destroy() {
    delete g_instance;
    g_instance = nullptr;
}
