#pragma once
// The manager of one window's control tree, and the one facade the pages use.
// The jobs behind it have their own classes: the process-wide resource
// settings (CResourceSettings), fonts (CFontTable), images (CImageCache),
// notification receivers (CNotifierList), and the window side (IWindowSide:
// messages, input, timers, tooltip, layered drawing) that the window layer
// hands over. The manager itself keeps the tree, focus, what the `Window`
// element gives, default attribute lists, the layout pass and painting into a
// 32-bit premultiplied bitmap.
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "kit/base/KitString.h"
#include "kit/core/FontTable.h"
#include "kit/core/ImageCache.h"
#include "kit/core/NotifierList.h"
#include "kit/core/NotifyTypes.h"
#include "kit/core/WindowSide.h"
#include "kit/render/ImageData.h"
#include "kit/render/RenderTarget.h"
#include "kit/resources/ResourceSettings.h"

class CControlUI;

class CPaintManagerUI {
public:
    CPaintManagerUI() = default;
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // --- Process-wide resource settings (see CResourceSettings) ---
    static void SetInstance(HINSTANCE instance) { CResourceSettings::SetInstance(instance); }
    static HINSTANCE GetInstance() { return CResourceSettings::GetInstance(); }
    static CKitString GetInstancePath() { return CResourceSettings::GetInstancePath(); }
    static void SetResourceType(int type) { CResourceSettings::SetResourceType(type); }
    static int GetResourceType() { return CResourceSettings::GetResourceType(); }
    static void SetResourcePath(const wchar_t* path) { CResourceSettings::SetResourcePath(path); }
    static const CKitString& GetResourcePath() { return CResourceSettings::GetResourcePath(); }
    static void SetResourceDll(HINSTANCE instance) { CResourceSettings::SetResourceDll(instance); }
    static HINSTANCE GetResourceDll() { return CResourceSettings::GetResourceDll(); }
    static bool SetResourceZip(const void* data, unsigned int size,
                               const wchar_t* password = nullptr) {
        return CResourceSettings::SetResourceZip(data, size, password);
    }
    static bool LoadResourceFile(const CKitString& name, std::vector<unsigned char>& bytes) {
        return CResourceSettings::LoadResourceFile(name, bytes);
    }

    // --- The tree ---
    // Takes ownership of the root (the former one is deleted).
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return root_; }
    // The first control of the tree with exactly this name, or null.
    CControlUI* FindControl(const wchar_t* name) const;
    // The deepest visible control at a point of the client area, or null.
    CControlUI* FindControl(POINT pt) const;
    // Forgets references to a control that is being deleted.
    void ForgetControl(CControlUI* control);

    // --- What the `Window` element gives ---
    void SetInitSize(int cx, int cy) { initSize_ = SIZE{cx, cy}; }
    SIZE GetInitSize() const { return initSize_; }
    void SetCaptionRect(const RECT& rc) { caption_ = rc; }
    const RECT& GetCaptionRect() const { return caption_; }
    void SetRoundCorner(int cx, int cy) { roundCorner_ = SIZE{cx, cy}; }
    SIZE GetRoundCorner() const { return roundCorner_; }

    // --- Fonts (`Font` entries) and default attribute lists (`Default` entries) ---
    // Builds a font from the system's default GUI font; a later id replaces the earlier.
    HFONT AddFont(int id, const wchar_t* face, int size, bool bold, bool underline, bool italic);
    // The font filed under the id, or the default font.
    HFONT GetFont(int id) const { return fonts_.Get(id); }
    HFONT GetDefaultFont() const { return fonts_.GetDefault(); }
    void AddDefaultAttributeList(const wchar_t* className, const wchar_t* list);
    // The list for that element name (ASCII case ignored), or null.
    const wchar_t* GetDefaultAttributeList(const wchar_t* className) const;

    // --- Notifications and focus ---
    void AddNotifier(INotifyUI* notifier) { notifiers_.Add(notifier); }
    void RemoveNotifier(INotifyUI* notifier) { notifiers_.Remove(notifier); }
    void SendNotify(CControlUI* sender, const wchar_t* type, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetFocus(CControlUI* control);
    CControlUI* GetFocus() const { return focus_; }

    // --- Layout and painting ---
    // The layout is redone before the next painting (and the window repainted).
    void NeedUpdate();
    bool IsUpdateNeeded() const { return updateNeeded_; }
    // Lays the root out over the client rectangle (the initial size when none was given).
    void DoLayout(const RECT& client);
    void DoLayout();
    // The client rectangle of the last layout.
    const RECT& GetLayoutRect() const { return client_; }
    // The rectangle is painted again soon, with the tree as it is then; a
    // layered window side paints at most once per 16 ms, so many changes in
    // a row cost one paint.
    void Invalidate(const RECT& rc);
    // The decoded image (cached; a missing one is remembered as missing), or null.
    const CImageData* GetImage(const CKitString& file, DWORD mask) {
        return images_.Get(file, mask);
    }
    // Paints the tree into a memory DC that holds a 32-bit DIB section; the
    // dirty rectangle is cleared to transparent first. Other DCs get a copy.
    void Render(HDC memoryDc, const RECT& dirty);
    void Render(const CRenderTarget& target);
    HWND GetPaintWindow() const { return hWndPaint_; }

    // --- The window side ---
    // Takes ownership; the window layer's implementation (see IWindowSide).
    void SetWindowSide(std::unique_ptr<IWindowSide> side);
    // The window the tree is painted into and takes its input from (the name is not used).
    void Init(HWND hWnd, const wchar_t* name = nullptr);
    // Forgets the window: timers, input states, tooltip, focus, handle.
    void ReleaseWindow();
    // True when the message is taken; `result` then holds its value.
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Opened by the window's routing around all of its own handling of one
    // message (its hooks, filters and this manager's handler; not the
    // system's default processing): frames are painted only between them, so
    // that none shows a change a handler is halfway through. The thread keeps
    // the count, not the window object, which its own message may delete.
    class MessageScope {
    public:
        MessageScope(CPaintManagerUI& manager, HWND hWnd);
        ~MessageScope();
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

        // How many messages of the window this thread is handling now.
        static int OpenFor(HWND hWnd);
    };
    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    // Per-pixel-alpha drawing with UpdateLayeredWindow; ignored for a child
    // window and where the system lacks it.
    void SetLayered(bool layered);
    bool IsLayered() const { return window_ != nullptr && window_->IsLayered(); }
    // A control's window timer; each firing sends "timer" (wParam = id).
    bool SetTimer(CControlUI* control, UINT id, UINT elapse);
    bool KillTimer(CControlUI* control, UINT id);
    void KillAllTimers();
    // A control that goes away takes its input states and timers with it.
    void ForgetWindowState(CControlUI* control);
    CControlUI* GetHotControl() const;
    CControlUI* GetPushedControl() const;
    HWND GetToolTipWindow() const;
    // Whether a press at the point (client coordinates) moves the window.
    bool IsCaptionPoint(POINT pt) const;
    // Frames painted into the window since Init (0 without a window side).
    unsigned GetPaintCount() const;

private:
    void InvalidateWindow(const RECT* rc);

    // Declared first: the window side outlives the tree, whose controls tell
    // it when they go.
    std::unique_ptr<IWindowSide> window_;
    CControlUI* root_ = nullptr;
    CControlUI* focus_ = nullptr;
    SIZE initSize_{};
    RECT caption_{};
    SIZE roundCorner_{};
    RECT client_{};
    bool updateNeeded_ = true;
    CFontTable fonts_;
    std::vector<std::pair<CKitString, CKitString>> defaultAttributes_;
    CNotifierList notifiers_;
    CImageCache images_;
    HWND hWndPaint_ = nullptr;
};
