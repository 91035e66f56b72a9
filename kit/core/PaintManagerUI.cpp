#include "core/PaintManagerUI.h"

#include <algorithm>
#include <cwchar>

#include "core/ControlUI.h"
#include "render/ImageDecoder.h"
#include "render/RenderBitmap.h"

CPaintManagerUI::CPaintManagerUI() {
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    defaultFont_ = CreateFontIndirectW(&lf);
}

CPaintManagerUI::~CPaintManagerUI() {
    delete root_;
    for (auto& entry : fonts_) DeleteObject(entry.second);
    DeleteObject(defaultFont_);
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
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

void CPaintManagerUI::ForgetControl(CControlUI* control) {
    if (focus_ == control) focus_ = nullptr;
    ForgetWindowState(control);
}

HFONT CPaintManagerUI::AddFont(int id, const wchar_t* face, int size, bool bold, bool underline,
                               bool italic) {
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);  // at most 31 characters
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -size;  // the character height in pixels
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfQuality = ANTIALIASED_QUALITY;  // grey coverage keeps the text's alpha exact
    const HFONT font = CreateFontIndirectW(&lf);
    if (font == nullptr) return nullptr;
    HFONT& slot = fonts_[id];
    if (slot != nullptr) DeleteObject(slot);
    slot = font;
    Invalidate(client_);
    return font;
}

HFONT CPaintManagerUI::GetFont(int id) const {
    const auto it = fonts_.find(id);
    return it != fonts_.end() ? it->second : defaultFont_;
}

void CPaintManagerUI::AddDefaultAttributeList(const wchar_t* className, const wchar_t* list) {
    for (auto& entry : defaultAttributes_) {
        if (entry.first.CompareNoCase(className) == 0) {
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

void CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    if (notifier != nullptr &&
        std::find(notifiers_.begin(), notifiers_.end(), notifier) == notifiers_.end())
        notifiers_.push_back(notifier);
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    notifiers_.erase(std::remove(notifiers_.begin(), notifiers_.end(), notifier), notifiers_.end());
}

void CPaintManagerUI::SendNotify(CControlUI* sender, const wchar_t* type, WPARAM wParam,
                                 LPARAM lParam) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    msg.sVirtualWnd = sender != nullptr ? sender->GetVirtualWnd() : CKitString();
    msg.dwTimestamp = GetTickCount();
    msg.ptMouse = lastMousePos_;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // A receiver may remove itself (or others) while it handles the message.
    const std::vector<INotifyUI*> receivers = notifiers_;
    for (INotifyUI* receiver : receivers)
        if (std::find(notifiers_.begin(), notifiers_.end(), receiver) != notifiers_.end())
            receiver->Notify(msg);
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
    if (control == focus_) return;
    if (focus_ != nullptr) focus_->SetState(focus_->GetState() & ~UISTATE_FOCUSED);
    focus_ = control;
    if (focus_ != nullptr) focus_->SetState(focus_->GetState() | UISTATE_FOCUSED);
}

void CPaintManagerUI::NeedUpdate() {
    updateNeeded_ = true;
    if (hWndPaint_ != nullptr) InvalidateRect(hWndPaint_, nullptr, FALSE);
}

void CPaintManagerUI::DoLayout(const RECT& client) {
    client_ = client;
    updateNeeded_ = false;
    if (root_ != nullptr) root_->SetPos(client_);
    Invalidate(client_);
}

void CPaintManagerUI::DoLayout() {
    if (IsRectEmpty(&client_)) client_ = RECT{0, 0, initSize_.cx, initSize_.cy};
    DoLayout(client_);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
    if (hWndPaint_ != nullptr) InvalidateRect(hWndPaint_, &rc, FALSE);
}

const CImageData* CPaintManagerUI::GetImage(const CKitString& file, DWORD mask) {
    CKitString key = file;
    key.Replace(L"\\", L"/");
    key.MakeLower();
    key.AppendFormat(L"|%08lX", static_cast<unsigned long>(mask));
    auto it = images_.find(key.Str());
    if (it == images_.end()) {
        std::unique_ptr<CImageData> image;
        std::vector<unsigned char> bytes;
        if (LoadResourceFile(file, bytes)) {
            image = std::make_unique<CImageData>();
            if (!DecodeImage(bytes.data(), bytes.size(), mask, *image)) image.reset();
        }
        it = images_.emplace(key.Str(), std::move(image)).first;
    }
    return it->second.get();
}

void CPaintManagerUI::Render(const CRenderTarget& target) {
    if (updateNeeded_) DoLayout();
    if (root_ != nullptr && !target.IsClipEmpty()) root_->DoPaint(target);
}

void CPaintManagerUI::Render(HDC memoryDc, const RECT& dirty) {
    CRenderTarget target;
    if (CRenderBitmap::TargetFromDc(memoryDc, target)) {
        target = target.ClippedTo(dirty);
        CRenderBitmap::Clear(target);
        Render(target);
        return;
    }
    // Not a DIB: paint into one that starts at the client origin, then copy.
    CRenderBitmap scratch;
    if (dirty.right <= dirty.left || dirty.bottom <= dirty.top ||
        !scratch.Create(dirty.right, dirty.bottom))
        return;
    Render(scratch.GetTarget().ClippedTo(dirty));
    BitBlt(memoryDc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
           scratch.GetDC(), dirty.left, dirty.top, SRCCOPY);
}
