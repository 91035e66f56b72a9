#pragma once
// Notification tables and virtual windows.
//
// A class that reacts to notifications declares a table of (type, control
// name, handler) entries chained to its base class's table; the tables are
// static and built before the program's entry runs. Named virtual windows
// (pages) get the notifications of the controls under their `virtualwnd`
// container first; what they do not take goes through the owner's own chain.
#include "kit/base/KitString.h"
#include "kit/core/NotifyTypes.h"

#include <vector>

class CNotifyPump;

using NotifyHandler = void (CNotifyPump::*)(TNotifyUI&);

enum NotifyHandlerKind {
    NotifyKindEnd = 0,     // closes a table
    NotifyKindNotify = 1,  // the handler takes the whole notification
};

struct NotifyMapEntry {
    CKitString type;     // notification type, e.g. "click"
    CKitString control;  // sender's name; empty matches every control
    NotifyHandlerKind kind;
    NotifyHandler handler;
};

struct NotifyMap {
    const NotifyMap* base;          // searched after this one; null ends the chain
    const NotifyMapEntry* entries;  // closed by a NotifyKindEnd entry
};

class CNotifyPump {
public:
    CNotifyPump() = default;
    CNotifyPump(const CNotifyPump&) = delete;
    CNotifyPump& operator=(const CNotifyPump&) = delete;
    virtual ~CNotifyPump() = default;

    // Refused (false) when the name, compared without regard to case, is
    // already registered, or when the pump is null.
    bool AddVirtualWnd(const CKitString& name, CNotifyPump* pump);
    bool RemoveVirtualWnd(const CKitString& name);

    // Routes a notification: the virtual window whose name the notification
    // carries first, then this pump's own table chain.
    void NotifyPump(TNotifyUI& msg);
    // Runs the first matching entry of this pump's table chain.
    bool LoopDispatch(TNotifyUI& msg);

protected:
    virtual const NotifyMap* GetNotifyMap() const;
    static const NotifyMap notifyMap_;
    static const NotifyMapEntry notifyEntries_[];

private:
    struct VirtualWnd {
        CKitString name;
        CNotifyPump* pump;
    };
    std::vector<VirtualWnd> virtualWnds_;
};

// In the class declaration; the declarations after it are protected.
#define KIT_DECLARE_NOTIFY_MAP()                    \
protected:                                          \
    const NotifyMap* GetNotifyMap() const override; \
    static const NotifyMap notifyMap_;              \
    static const NotifyMapEntry notifyEntries_[];

// In one source file: KIT_BEGIN_NOTIFY_MAP(Class, Base) entries... KIT_END_NOTIFY_MAP()
#define KIT_BEGIN_NOTIFY_MAP(Class, Base)                                           \
    const NotifyMap Class::notifyMap_ = {&Base::notifyMap_, Class::notifyEntries_}; \
    const NotifyMap* Class::GetNotifyMap() const {                                  \
        return &Class::notifyMap_;                                                  \
    }                                                                               \
    const NotifyMapEntry Class::notifyEntries_[] = {
#define KIT_ON_NOTIFY(type, handler) \
    {type, L"", NotifyKindNotify, static_cast<NotifyHandler>(handler)},
#define KIT_ON_NOTIFY_CTRL(type, control, handler) \
    {type, control, NotifyKindNotify, static_cast<NotifyHandler>(handler)},
#define KIT_END_NOTIFY_MAP()             \
    { L"", L"", NotifyKindEnd, nullptr } \
    }                                    \
    ;
