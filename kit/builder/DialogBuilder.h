#pragma once
// Builds a control tree from markup: each element creates the control class
// "C" + name + "UI", the `Default` list of its name and then its own
// attributes apply in document order; `Window`, `Font` and `Default` set up
// the manager. Unknown elements (with what they hold) and attributes are passed over.
#include <string>

#include "kit/base/KitString.h"
#include "kit/core/NotifyTypes.h"

class CControlUI;
class CPaintManagerUI;
struct MarkupElement;

class CDialogBuilder {
public:
    // `skin` is markup text when it starts with '<', otherwise the name of a
    // skin file read through the resource settings. `type` is reserved (a
    // resource type) and ignored. Returns the root control (owned by the
    // caller until attached) or null; GetLastError then says why.
    CControlUI* Create(const wchar_t* skin, const wchar_t* type = nullptr,
                       IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr);
    // The same over UTF-8 markup bytes.
    CControlUI* CreateFromBytes(const char* data, std::size_t size,
                                IDialogBuilderCallback* callback, CPaintManagerUI* manager);

    const CKitString& GetLastError() const { return error_; }

    // A new control of the kit's class for an element name, or null.
    static CControlUI* CreateKitControl(const wchar_t* elementName);

private:
    void ApplyWindow(const MarkupElement& element, CPaintManagerUI* manager);
    CControlUI* BuildControl(const MarkupElement& element, IDialogBuilderCallback* callback,
                             CPaintManagerUI* manager);

    CKitString error_;
};
