/*
 * Answers interface queries by name, ignoring ASCII case: each linear layout returns itself for
 * its own name and passes other names to the container.
 */
#include "kit/base/AsciiText.h"
#include "kit/layout/HorizontalLayoutUI.h"
#include "kit/layout/VerticalLayoutUI.h"

void* CVerticalLayoutUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"VerticalLayout") ? this : CContainerUI::GetInterface(name);
}

void* CHorizontalLayoutUI::GetInterface(const wchar_t* name) {
    return AsciiEqualsNoCase(name, L"HorizontalLayout") ? this : CContainerUI::GetInterface(name);
}
