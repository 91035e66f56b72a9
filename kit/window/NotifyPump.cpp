/*
 * Delivers a notification to the first matching handler, trying the named virtual window before
 * the pump's own tables. NotifyPump chooses the pump, and LoopDispatch walks that pump's table
 * chain from the most derived class to its bases.
 */
#include "kit/window/NotifyPump.h"

#include "kit/core/ControlUI.h"

// The root table holds just its closing entry, and its null base ends each chain that reaches it.
const NotifyMapEntry CNotifyPump::notifyEntries_[] = {
    {L"", L"", NotifyKindEnd, nullptr},
};
const NotifyMap CNotifyPump::notifyMap_ = {nullptr, CNotifyPump::notifyEntries_};

const NotifyMap* CNotifyPump::GetNotifyMap() const {
    return &notifyMap_;
}

bool CNotifyPump::AddVirtualWnd(const CKitString& name, CNotifyPump* pump) {
    if (pump == nullptr) return false;
    for (const VirtualWnd& known : virtualWnds_) {
        if (known.name.CompareNoCase(name) == 0) return false;
    }
    virtualWnds_.push_back({name, pump});
    return true;
}

bool CNotifyPump::RemoveVirtualWnd(const CKitString& name) {
    for (auto it = virtualWnds_.begin(); it != virtualWnds_.end(); ++it) {
        if (it->name.CompareNoCase(name) == 0) {
            virtualWnds_.erase(it);
            return true;
        }
    }
    return false;
}

void CNotifyPump::NotifyPump(TNotifyUI& msg) {
    if (!msg.sVirtualWnd.IsEmpty()) {
        for (const VirtualWnd& known : virtualWnds_) {
            if (known.name.CompareNoCase(msg.sVirtualWnd) == 0) {
                // LoopDispatch is called here, not NotifyPump, so virtual windows registered on
                // that pump are not consulted in turn.
                if (known.pump->LoopDispatch(msg)) return;
                break;
            }
        }
    }
    LoopDispatch(msg);
}

bool CNotifyPump::LoopDispatch(TNotifyUI& msg) {
    // A notification without a sender gets an empty name, so it matches only entries that name no
    // control.
    const CKitString sender = msg.pSender != nullptr ? msg.pSender->GetName() : CKitString();
    for (const NotifyMap* map = GetNotifyMap(); map != nullptr; map = map->base) {
        for (const NotifyMapEntry* entry = map->entries; entry->kind != NotifyKindEnd; ++entry) {
            // The first match wins: a "click" entry without a control name hides a later "click"
            // entry for one control, and a derived table's match hides the base's.
            if (entry->type != msg.sType) continue;
            if (!entry->control.IsEmpty() && entry->control != sender) continue;
            (this->*entry->handler)(msg);
            return true;
        }
    }
    return false;
}
