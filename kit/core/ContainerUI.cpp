/*
 * Owns child controls and passes manager, layout, search and painting down to them. Adding a child
 * hands it the manager and this parent, and later manager changes travel through the whole
 * subtree. Flow children are placed before floating ones; painting uses the same order, and hit
 * testing reverses it so that the topmost control is found.
 */
#include "kit/core/ContainerUI.h"

#include <algorithm>

#include "kit/base/AsciiText.h"

CContainerUI::~CContainerUI() {
    for (CControlUI* item : items_) delete item;
}

void* CContainerUI::GetInterface(const wchar_t* name) {
    if (AsciiEqualsNoCase(name, L"Container")) return this;
    return CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(const CControlUI* control) const {
    const auto it = std::find(items_.begin(), items_.end(), control);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// From here the container deletes the control. It must not be added twice, because each entry is
// deleted separately.
bool CContainerUI::Add(CControlUI* control) {
    if (control == nullptr) return false;
    control->SetManager(GetManager(), this);
    items_.push_back(control);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control) {
    const int index = GetItemIndex(control);
    if (index < 0) return false;
    // The entry goes first, so the list holds no dead pointer while the child's destructor runs.
    items_.erase(items_.begin() + index);
    delete control;
    NeedUpdate();
    return true;
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    CControlUI::SetManager(manager, parent);
    for (CControlUI* item : items_) item->SetManager(manager, this);
}

// Hidden children are skipped and keep their old rectangle until a layout finds them visible.
void CContainerUI::SetPos(const RECT& rc) {
    CControlUI::SetPos(rc);
    LayoutFlow(rc);
    for (CControlUI* item : items_)
        if (item->IsVisible() && item->IsFloat()) SetFloatPos(item, rc);
}

void CContainerUI::LayoutFlow(const RECT& rc) {
    for (CControlUI* item : items_)
        if (item->IsVisible() && !item->IsFloat())
            item->SetPos(FitInCell(item->GetLayoutChild(), rc));
}

void CContainerUI::SetFloatPos(CControlUI* child, const RECT& rc) {
    child->SetPos(FloatRect(child->GetLayoutChild(), rc));
}

// Depth first with the container itself first, so among equal names the earliest in tree order
// wins.
CControlUI* CContainerUI::FindControlByName(const wchar_t* name) {
    if (CControlUI* self = CControlUI::FindControlByName(name)) return self;
    for (CControlUI* item : items_)
        if (CControlUI* found = item->FindControlByName(name)) return found;
    return nullptr;
}

// A point outside this container, or a hidden container, rules out its children as well. When no
// child claims the point, the container itself is the hit.
CControlUI* CContainerUI::FindControlAt(POINT pt) {
    if (CControlUI::FindControlAt(pt) == nullptr) return nullptr;
    // Floating children lie above the flow, later children above earlier ones.
    for (const bool floating : {true, false}) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if ((*it)->IsFloat() != floating) continue;
            if (CControlUI* found = (*it)->FindControlAt(pt)) return found;
        }
    }
    return this;
}

void CContainerUI::DoPaint(const CRenderTarget& target) {
    CControlUI::DoPaint(target);
    // Children are clipped to the container, so parts that stick out are not drawn. Visibility is
    // tested here because the base DoPaint does not test it.
    const CRenderTarget inside = target.ClippedTo(rcItem_);
    if (inside.IsClipEmpty()) return;
    for (const bool floating : {false, true})
        for (CControlUI* item : items_)
            if (item->IsVisible() && item->IsFloat() == floating) item->DoPaint(inside);
}
