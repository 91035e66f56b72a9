// Child process of the missing-skin test: creates a window whose skin file
// does not exist. The kit must report it and end the process with code 1.
#include "WindowTestSupport.h"

#include "kit/window/WindowImplBase.h"

namespace {

class MissingSkinWindow : public WindowImplBase {
protected:
    LPCWSTR GetWindowClassName() const override { return L"KitMissingSkin"; }
    CKitString GetSkinFile() override { return L"missing.xml"; }
};

}  // namespace

int main() {
    UseSkinFolder("other.xml", "<Window />");
    MissingSkinWindow wnd;
    wnd.Create(nullptr, L"missing", WS_POPUP, 0);
    return 0;  // not reached while the kit behaves
}
