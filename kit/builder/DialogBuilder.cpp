/*
 * Turns markup text or bytes into a tree of controls. Both entry points share one path: text
 * becomes UTF-8 bytes, the bytes are parsed, and a recursive build walks the elements. A `Window`
 * root first sets up the manager and then yields one control from its children, while another root
 * is itself built as the control. Failure is a null result with the reason in error_, which both
 * entry points clear on entry.
 */
#include "kit/builder/DialogBuilder.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "kit/base/AsciiText.h"
#include "kit/base/CodePage.h"
#include "kit/controls/ButtonUI.h"
#include "kit/controls/LabelUI.h"
#include "kit/controls/OptionUI.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/layout/HorizontalLayoutUI.h"
#include "kit/layout/TabLayoutUI.h"
#include "kit/layout/VerticalLayoutUI.h"
#include "kit/markup/AttributeValues.h"
#include "kit/markup/Markup.h"

namespace {

// Wraps construction in a plain function of one signature, since C++ gives no way to take the
// address of a constructor for the table below.
template <class T>
CControlUI* Make() {
    return new T;
}

const struct {
    const wchar_t* name;
    CControlUI* (*create)();
} kKitClasses[] = {
    {L"Control", Make<CControlUI>},
    {L"Container", Make<CContainerUI>},
    {L"VerticalLayout", Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", Make<CHorizontalLayoutUI>},
    {L"TabLayout", Make<CTabLayoutUI>},
    {L"Label", Make<CLabelUI>},
    {L"Button", Make<CButtonUI>},
    {L"Option", Make<COptionUI>},
    {L"Progress", Make<CProgressUI>},
};

// A missing attribute reads as an empty string, so callers can pass the result straight to the
// parsers. The pointer belongs to the element and must not outlive it.
const wchar_t* Attribute(const MarkupElement& element, const wchar_t* name) {
    const std::wstring* value = element.FindAttribute(name);
    return value != nullptr ? value->c_str() : L"";
}

}  // namespace

// Searches the table in order and ignores ASCII case, so `button` and `Button` both give a new
// CButtonUI.
CControlUI* CDialogBuilder::CreateKitControl(const wchar_t* elementName) {
    for (const auto& kitClass : kKitClasses)
        if (AsciiEqualsNoCase(kitClass.name, elementName)) return kitClass.create();
    return nullptr;
}

CControlUI* CDialogBuilder::Create(const wchar_t* skin, const wchar_t*,
                                   IDialogBuilderCallback* callback, CPaintManagerUI* manager) {
    error_.Empty();
    if (skin == nullptr || *skin == 0) {
        error_ = L"no skin given";
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    // The very first character decides: markup with a space before its '<' is taken for a file
    // name.
    if (*skin == L'<') {
        const std::string text = WideToCodePage(CP_UTF8, skin, std::wcslen(skin));
        bytes.assign(text.begin(), text.end());
    } else if (!CPaintManagerUI::LoadResourceFile(skin, bytes)) {
        error_.Format(L"cannot read the skin file %s", skin);
        return nullptr;
    }
    return CreateFromBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size(), callback,
                           manager);
}

CControlUI* CDialogBuilder::CreateFromBytes(const char* data, std::size_t size,
                                            IDialogBuilderCallback* callback,
                                            CPaintManagerUI* manager) {
    error_.Empty();
    CMarkup markup;
    if (!markup.Load(data, size)) {
        error_ = markup.GetLastError().c_str();
        return nullptr;
    }
    // The root lives inside the local markup object, so the whole tree must be built before this
    // method returns.
    const MarkupElement& root = markup.GetRoot();
    if (!MarkupNameEquals(root.name, L"Window")) {
        CControlUI* control = BuildControl(root, callback, manager);
        if (control == nullptr)
            error_.Format(L"line %d: no control class for the element %s", root.line,
                          root.name.c_str());
        return control;
    }

    ApplyWindow(root, manager);
    CControlUI* tree = nullptr;
    for (const MarkupElement& child : root.children) {
        if (MarkupNameEquals(child.name, L"Font") || MarkupNameEquals(child.name, L"Default")) {
            // With no manager there is nowhere to store fonts and defaults, yet they must still
            // not reach the control branch below.
            if (manager == nullptr) continue;
            if (MarkupNameEquals(child.name, L"Font")) {
                manager->AddFont(ParseIntValue(Attribute(child, L"id")), Attribute(child, L"name"),
                                 ParseIntValue(Attribute(child, L"size")),
                                 ParseBoolValue(Attribute(child, L"bold")),
                                 ParseBoolValue(Attribute(child, L"underline")),
                                 ParseBoolValue(Attribute(child, L"italic")));
            } else {
                // Children are handled in document order, so a default list reaches the controls
                // built after it; placed behind the control tree it comes too late.
                manager->AddDefaultAttributeList(Attribute(child, L"name"),
                                                 Attribute(child, L"value"));
            }
        } else if (tree == nullptr) {
            // The first control is the tree; later ones are passed over.
            tree = BuildControl(child, callback, manager);
        }
    }
    // Also reached when children exist but none has a known class. An unknown first child does not
    // end the search: tree stays null and the next child is tried.
    if (tree == nullptr) error_.Format(L"line %d: the window holds no control", root.line);
    return tree;
}

// Copies the window settings to the manager and ignores other attribute names. For example,
// size="400,300" becomes SetInitSize(400, 300).
void CDialogBuilder::ApplyWindow(const MarkupElement& element, CPaintManagerUI* manager) {
    if (manager == nullptr) return;
    for (const MarkupAttribute& attribute : element.attributes) {
        const wchar_t* value = attribute.value.c_str();
        if (MarkupNameEquals(attribute.name, L"size")) {
            const SIZE size = ParseSizeValue(value);
            manager->SetInitSize(size.cx, size.cy);
        } else if (MarkupNameEquals(attribute.name, L"caption")) {
            manager->SetCaptionRect(ParseRectValue(value));
        } else if (MarkupNameEquals(attribute.name, L"roundcorner")) {
            const SIZE size = ParseSizeValue(value);
            manager->SetRoundCorner(size.cx, size.cy);
        }
    }
}

CControlUI* CDialogBuilder::BuildControl(const MarkupElement& element,
                                         IDialogBuilderCallback* callback,
                                         CPaintManagerUI* manager) {
    // The kit's own classes come first, so the callback cannot replace one; it is asked just for
    // names the table lacks.
    CControlUI* control = CreateKitControl(element.name.c_str());
    if (control == nullptr && callback != nullptr)
        control = callback->CreateControl(element.name.c_str());
    if (control == nullptr) return nullptr;

    // Defaults go in before the element's own attributes so that the latter win: a default width
    // of 80 followed by width="120" ends as 120.
    if (manager != nullptr) {
        if (const wchar_t* defaults = manager->GetDefaultAttributeList(element.name.c_str()))
            control->ApplyAttributeList(defaults);
    }
    for (const MarkupAttribute& attribute : element.attributes)
        control->SetAttribute(attribute.name.c_str(), attribute.value.c_str());

    // The cast from void* is valid because GetInterface returns a pointer of exactly the class
    // asked for. Children of a control that is no container are not built, and a child that fails
    // is left out without setting error_.
    auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
    if (container != nullptr) {
        for (const MarkupElement& child : element.children)
            if (CControlUI* item = BuildControl(child, callback, manager)) container->Add(item);
    }
    return control;
}
