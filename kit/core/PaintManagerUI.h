#pragma once
// The manager of one window's control tree: the process-wide resource
// settings (statics), the tree's fonts and default attribute lists, the
// notifications, focus, the layout pass, images and painting into a 32-bit
// premultiplied bitmap. The window side (messages, input, timers, layered
// update) is declared in the block at the end.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/KitString.h"
#include "core/NotifyTypes.h"
#include "render/ImageData.h"
#include "render/RenderTarget.h"

class CControlUI;

// Where skin files come from.
enum UILIB_RESOURCETYPE {
    UILIB_FILE = 1,         // plain files under the resource folder (the start value)
    UILIB_ZIP = 2,          // not supported: read as plain files
    UILIB_RESOURCE = 3,     // not supported: read as plain files
    UILIB_ZIPRESOURCE = 4,  // an archive in memory, handed over with SetResourceZip
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // --- Process-wide resource settings ---
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();
    // Folder of the module instance's file, ending in a backslash; empty without one.
    static CKitString GetInstancePath();
    static void SetResourceType(int type);
    static int GetResourceType();
    // Stored with a closing backslash added unless empty or ending in '\' or '/'.
    static void SetResourcePath(const wchar_t* path);
    static const CKitString& GetResourcePath();
    static void SetResourceDll(HINSTANCE instance);
    // The resource instance given, or else the module instance.
    static HINSTANCE GetResourceDll();
    // Opens an archive in place (the block must outlive every read). When it
    // cannot be opened no archive is kept and the folder is not used either.
    static bool SetResourceZip(const void* data, unsigned int size,
                               const wchar_t* password = nullptr);
    // Reads a skin file. In UILIB_ZIPRESOURCE mode from the archive when one is
    // open, from the resource folder when none was handed over, and not at all
    // when the one handed over could not be opened; in other modes from the folder.
    static bool LoadResourceFile(const CKitString& name, std::vector<unsigned char>& bytes);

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
    HFONT GetFont(int id) const;
    HFONT GetDefaultFont() const { return defaultFont_; }
    void AddDefaultAttributeList(const wchar_t* className, const wchar_t* list);
    // The list for that element name (ASCII case ignored), or null.
    const wchar_t* GetDefaultAttributeList(const wchar_t* className) const;

    // --- Notifications and focus ---
    void AddNotifier(INotifyUI* notifier);
    void RemoveNotifier(INotifyUI* notifier);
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
    void Invalidate(const RECT& rc);
    // The decoded image (cached; a missing one is remembered as missing), or null.
    const CImageData* GetImage(const CKitString& file, DWORD mask);
    // Paints the tree into a memory DC that holds a 32-bit DIB section; the
    // dirty rectangle is cleared to transparent first. Other DCs get a copy.
    void Render(HDC memoryDc, const RECT& dirty);
    void Render(const CRenderTarget& target);
    HWND GetPaintWindow() const { return hWndPaint_; }

private:
    CControlUI* root_ = nullptr;
    CControlUI* focus_ = nullptr;
    SIZE initSize_{};
    RECT caption_{};
    SIZE roundCorner_{};
    RECT client_{};
    bool updateNeeded_ = true;
    HFONT defaultFont_ = nullptr;
    std::map<int, HFONT> fonts_;
    std::vector<std::pair<CKitString, CKitString>> defaultAttributes_;
    std::vector<INotifyUI*> notifiers_;
    std::map<std::wstring, std::unique_ptr<CImageData>> images_;
    HWND hWndPaint_ = nullptr;
    POINT lastMousePos_{};

    // Window side
public:
    // The window the tree is painted into and takes its input from.
    void Init(HWND hWnd, const wchar_t* name = nullptr);
    // Forgets the window: timers, input states, tooltip, handle.
    void ReleaseWindow();
    // True when the message is taken; `result` then holds its value.
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    // Per-pixel-alpha drawing with UpdateLayeredWindow; ignored for a child
    // window and where the system lacks it.
    void SetLayered(bool layered);
    bool IsLayered() const { return layered_; }
    // A control's window timer; each firing sends "timer" (wParam = id).
    bool SetTimer(CControlUI* control, UINT id, UINT elapse);
    bool KillTimer(CControlUI* control, UINT id);
    void KillAllTimers();
    // A control that goes away takes its input states and timers with it.
    void ForgetWindowState(CControlUI* control);
    CControlUI* GetHotControl() const { return hot_; }
    CControlUI* GetPushedControl() const { return pushed_; }
    HWND GetToolTipWindow() const { return hWndToolTip_; }
    // Whether a press at the point (client coordinates) moves the window.
    bool IsCaptionPoint(POINT pt) const;

private:
    struct WindowTimer {
        CControlUI* control;
        UINT id;
        UINT_PTR nativeId;
    };
    void InvalidateWindow();
    // Redoes a layout that a change asked for before it is painted.
    void LayoutIfNeeded();
    void OnPaint();
    void PaintLayered(const RECT& client);
    bool OnTimer(UINT_PTR nativeId);
    void UpdateWindowRegion();
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    CControlUI* ClickableAt(POINT pt);
    void SetHot(CControlUI* control);
    void ShowToolTip(CControlUI* control, POINT pt);
    void HideToolTip();

    CKitString windowName_;
    bool layered_ = false;
    bool windowInitSent_ = false;
    bool mouseTracking_ = false;
    CControlUI* hot_ = nullptr;
    CControlUI* pushed_ = nullptr;
    HWND hWndToolTip_ = nullptr;
    bool toolTipAdded_ = false;
    CKitString toolTipText_;
    std::vector<IMessageFilterUI*> preFilters_;
    std::vector<WindowTimer> timers_;
    UINT_PTR nextTimer_ = 0;
};
