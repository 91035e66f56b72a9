#include "kit/core/PaintManagerUI.h"

#include <algorithm>

#include "kit/core/ControlUI.h"
#include "kit/render/RenderBitmap.h"

// The tree is deleted in the body, while all members still exist, because controls may call back
// into the manager as they go.
CPaintManagerUI::~CPaintManagerUI() {
    delete root_;
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    // Attaching the current root again must stop here, or the delete below would destroy the tree
    // that is being attached.
    if (root == root_) return root != nullptr;
    delete root_;
    root_ = root;
    focus_ = nullptr;
    if (root_ != nullptr) root_->SetManager(this, nullptr);
    NeedUpdate();
    return root_ != nullptr;
}

CControlUI* CPaintManagerUI::FindControl(const wchar_t* name) const {
    return root_ != nullptr && name != nullptr ? root_->FindControlByName(name) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
    return root_ != nullptr ? root_->FindControlAt(pt) : nullptr;
}

// Drops the focus pointer directly instead of through SetFocus, which would call SetState on a
// control that is being deleted.
void CPaintManagerUI::ForgetControl(CControlUI* control) {
    if (focus_ == control) focus_ = nullptr;
    ForgetWindowState(control);
}

HFONT CPaintManagerUI::AddFont(int id, const wchar_t* face, int size, bool bold, bool underline,
                               bool italic) {
    const HFONT font = fonts_.Add(id, face, size, bold, underline, italic);
    if (font != nullptr) Invalidate(client_);
    return font;
}

void CPaintManagerUI::AddDefaultAttributeList(const wchar_t* className, const wchar_t* list) {
    for (auto& entry : defaultAttributes_) {
        if (entry.first.CompareNoCase(className) == 0) {
            // Names compare without case, so a second list for the same element replaces the first
            // instead of adding an entry that the lookup would never reach.
            entry.second = list;
            return;
        }
    }
    defaultAttributes_.emplace_back(className, list);
}

const wchar_t* CPaintManagerUI::GetDefaultAttributeList(const wchar_t* className) const {
    for (const auto& entry : defaultAttributes_)
        if (entry.first.CompareNoCase(className) == 0) return entry.second;
    return nullptr;
}

void CPaintManagerUI::SendNotify(CControlUI* sender, const wchar_t* type, WPARAM wParam,
                                 LPARAM lParam) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    msg.sVirtualWnd = sender != nullptr ? sender->GetVirtualWnd() : CKitString();
    msg.dwTimestamp = GetTickCount();
    msg.ptMouse = window_ != nullptr ? window_->GetLastMousePos() : POINT{};
    msg.wParam = wParam;
    msg.lParam = lParam;
    notifiers_.Send(msg);
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control == focus_) return;
    // Only the focus bit changes: a focused and hot control goes from 0x09 to 0x08. The old
    // control loses the bit before the new one gets it, so the two never hold it together through
    // this method.
    if (focus_ != nullptr) focus_->SetState(focus_->GetState() & ~UISTATE_FOCUSED);
    focus_ = control;
    if (focus_ != nullptr) focus_->SetState(focus_->GetState() | UISTATE_FOCUSED);
}

// Does no layout itself. Several calls before the next Render cost one layout pass, since they set
// the same flag.
void CPaintManagerUI::NeedUpdate() {
    updateNeeded_ = true;
    InvalidateWindow(nullptr);
}

void CPaintManagerUI::DoLayout(const RECT& client) {
    client_ = client;
    // Cleared before SetPos, so that a NeedUpdate raised while the tree is being placed stays
    // pending for the next Render instead of being lost.
    updateNeeded_ = false;
    if (root_ != nullptr) root_->SetPos(client_);
    Invalidate(client_);
}

void CPaintManagerUI::DoLayout() {
    // Before a client rectangle is known, the initial size stands in for it, which lets Render
    // work without an earlier call that gives one.
    if (IsRectEmpty(&client_)) client_ = RECT{0, 0, initSize_.cx, initSize_.cy};
    DoLayout(client_);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
    InvalidateWindow(&rc);
}

void CPaintManagerUI::InvalidateWindow(const RECT* rc) {
    // Before Init and after ReleaseWindow there is nothing to repaint. Otherwise the window side
    // gets the request if there is one; the direct call passes FALSE so that the background is not
    // erased first. A null rectangle means the whole client area.
    if (hWndPaint_ == nullptr) return;
    if (window_ != nullptr)
        window_->Invalidate(rc);
    else
        InvalidateRect(hWndPaint_, rc, FALSE);
}

void CPaintManagerUI::Render(const CRenderTarget& target) {
    // Runs even when the clip is empty, so a pending layout is not put off by a paint that draws
    // nothing.
    if (updateNeeded_) DoLayout();
    if (root_ != nullptr && !target.IsClipEmpty()) root_->DoPaint(target);
}

void CPaintManagerUI::Render(HDC memoryDc, const RECT& dirty) {
    CRenderTarget target;
    if (CRenderBitmap::TargetFromDc(memoryDc, target)) {
        // Clipped before clearing, so that pixels outside the dirty rectangle keep their content.
        target = target.ClippedTo(dirty);
        CRenderBitmap::Clear(target);
        Render(target);
        return;
    }
    // Not a DIB: paint into one that starts at the client origin, then copy.
    CRenderBitmap scratch;
    // The bitmap reaches from the origin to the dirty rectangle's far corner, so controls paint at
    // their usual coordinates. For a dirty rectangle from (40,30) to (100,80) it is 100 by 80, and
    // only the 60 by 50 part is copied.
    if (dirty.right <= dirty.left || dirty.bottom <= dirty.top ||
        !scratch.Create(dirty.right, dirty.bottom))
        return;
    Render(scratch.GetTarget().ClippedTo(dirty));
    BitBlt(memoryDc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
           scratch.GetDC(), dirty.left, dirty.top, SRCCOPY);
}

void CPaintManagerUI::SetWindowSide(std::unique_ptr<IWindowSide> side) {
    // The former side lets go of the window before it is destroyed. The new one is attached at
    // once if Init already ran; otherwise Init attaches it.
    if (window_ != nullptr) window_->Release();
    window_ = std::move(side);
    if (window_ != nullptr && hWndPaint_ != nullptr) window_->Attach(hWndPaint_);
}

void CPaintManagerUI::Init(HWND hWnd, const wchar_t*) {
    hWndPaint_ = hWnd;
    if (window_ != nullptr) window_->Attach(hWnd);
}

void CPaintManagerUI::ReleaseWindow() {
    // The focused control repaints itself as it loses the focus: while the window is there.
    SetFocus(nullptr);
    if (window_ != nullptr) window_->Release();
    hWndPaint_ = nullptr;
}

bool CPaintManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Requires both handle and window side, so messages after ReleaseWindow are reported as not
    // taken and result is left alone.
    return hWndPaint_ != nullptr && window_ != nullptr &&
           window_->MessageHandler(message, wParam, lParam, result);
}

namespace {

// The windows whose messages this thread is handling, the innermost last.
std::vector<HWND>& OpenMessages() {
    thread_local std::vector<HWND> open;
    return open;
}

}  // namespace

CPaintManagerUI::MessageScope::MessageScope(CPaintManagerUI& manager, HWND hWnd) {
    OpenMessages().push_back(hWnd);
    if (manager.window_ != nullptr) manager.window_->EnterMessage();
}

CPaintManagerUI::MessageScope::~MessageScope() {
    OpenMessages().pop_back();
}

int CPaintManagerUI::MessageScope::OpenFor(HWND hWnd) {
    const std::vector<HWND>& open = OpenMessages();
    return static_cast<int>(std::count(open.begin(), open.end(), hWnd));
}

// Like the other forwarders below, this answers with false, null or 0 when there is no window
// side, so callers need not check for one.
bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
    return window_ != nullptr && window_->AddPreMessageFilter(filter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
    return window_ != nullptr && window_->RemovePreMessageFilter(filter);
}

void CPaintManagerUI::SetLayered(bool layered) {
    if (window_ != nullptr) window_->SetLayered(layered);
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse) {
    return window_ != nullptr && window_->SetTimer(control, id, elapse);
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
    return window_ != nullptr && window_->KillTimer(control, id);
}

void CPaintManagerUI::KillAllTimers() {
    if (window_ != nullptr) window_->KillAllTimers();
}

// Unlike ForgetControl, this leaves the focus where it is.
void CPaintManagerUI::ForgetWindowState(CControlUI* control) {
    if (window_ != nullptr) window_->ForgetControl(control);
}

CControlUI* CPaintManagerUI::GetHotControl() const {
    return window_ != nullptr ? window_->GetHotControl() : nullptr;
}

CControlUI* CPaintManagerUI::GetPushedControl() const {
    return window_ != nullptr ? window_->GetPushedControl() : nullptr;
}

HWND CPaintManagerUI::GetToolTipWindow() const {
    return window_ != nullptr ? window_->GetToolTipWindow() : nullptr;
}

bool CPaintManagerUI::IsCaptionPoint(POINT pt) const {
    return window_ != nullptr && window_->IsCaptionPoint(pt);
}

unsigned CPaintManagerUI::GetPaintCount() const {
    return window_ != nullptr ? window_->GetPaintCount() : 0;
}
