/*
 * Keeps a list of receivers without duplicates and passes each message to them one after another.
 */
#include "kit/core/NotifierList.h"

#include <algorithm>

void CNotifierList::Add(INotifyUI* notifier) {
    if (notifier != nullptr &&
        std::find(notifiers_.begin(), notifiers_.end(), notifier) == notifiers_.end())
        notifiers_.push_back(notifier);
}

void CNotifierList::Remove(INotifyUI* notifier) {
    notifiers_.erase(std::remove(notifiers_.begin(), notifiers_.end(), notifier), notifiers_.end());
}

void CNotifierList::Send(TNotifyUI& msg) {
    // Iterating a copy keeps the loop valid when a handler changes the list. A receiver added
    // during the send waits for the next message.
    const std::vector<INotifyUI*> receivers = notifiers_;
    for (INotifyUI* receiver : receivers)
        if (std::find(notifiers_.begin(), notifiers_.end(), receiver) != notifiers_.end())
            receiver->Notify(msg);
}
