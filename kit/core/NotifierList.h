#pragma once
// The receivers of one control tree's notifications, each once, in the order
// they were added.
#include <vector>

#include "kit/core/NotifyTypes.h"

class CNotifierList {
public:
    void Add(INotifyUI* notifier);
    void Remove(INotifyUI* notifier);
    // Hands the message to every receiver. A receiver may remove itself (or
    // others) while it handles it: a removed one is not called any more.
    void Send(TNotifyUI& msg);

private:
    std::vector<INotifyUI*> notifiers_;
};
