#include "kit/layout/LinearLayoutUI.h"

#include <vector>

namespace {

// A rectangle (or padding) along one axis: before and after.
struct Span {
    LONG start;
    LONG end;
};

Span MainSpan(const RECT& rc, bool horizontal) {
    return horizontal ? Span{rc.left, rc.right} : Span{rc.top, rc.bottom};
}

}  // namespace

void CLinearLayoutUI::LayoutFlow(const RECT& rc) {
    std::vector<CControlUI*> flow;
    for (CControlUI* item : items_)
        if (item->IsVisible() && !item->IsFloat()) flow.push_back(item);

    const auto fixedMain = [this](const CControlUI* c) {
        return horizontal_ ? c->GetFixedWidth() : c->GetFixedHeight();
    };
    const auto paddingMain = [this](const CControlUI* c) {
        return MainSpan(c->GetPadding(), horizontal_);
    };

    const Span area = MainSpan(rc, horizontal_);
    LONG used = 0;
    int flexible = 0;
    for (const CControlUI* item : flow) {
        const Span pad = paddingMain(item);
        used += fixedMain(item) + pad.start + pad.end;
        if (fixedMain(item) == 0) ++flexible;
    }
    const LONG free = area.end - area.start - used > 0 ? area.end - area.start - used : 0;
    const LONG share = flexible > 0 ? free / flexible : 0;
    const LONG remainder = flexible > 0 ? free - share * flexible : 0;

    LONG cursor = area.start;
    for (CControlUI* item : flow) {
        const Span pad = paddingMain(item);
        LONG size = fixedMain(item);
        if (size == 0) {
            size = share;
            if (--flexible == 0) size += remainder;  // the last one takes the rounding rest
        }
        cursor += pad.start;
        // Across the axis the child fills the layout (or its fixed size), padding inside.
        RECT cell = horizontal_
                        ? RECT{cursor - pad.start, rc.top, cursor + size + pad.end, rc.bottom}
                        : RECT{rc.left, cursor - pad.start, rc.right, cursor + size + pad.end};
        RECT placed = FitInCell(item, cell);
        if (horizontal_)
            placed.right = placed.left + size;
        else
            placed.bottom = placed.top + size;
        item->SetPos(placed);
        cursor += size + pad.end;
    }
}
