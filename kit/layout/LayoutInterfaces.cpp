#include <cwchar>

#include "kit/layout/HorizontalLayoutUI.h"
#include "kit/layout/VerticalLayoutUI.h"

void* CVerticalLayoutUI::GetInterface(const wchar_t* name) {
    return _wcsicmp(name, L"VerticalLayout") == 0 ? this : CContainerUI::GetInterface(name);
}

void* CHorizontalLayoutUI::GetInterface(const wchar_t* name) {
    return _wcsicmp(name, L"HorizontalLayout") == 0 ? this : CContainerUI::GetInterface(name);
}
