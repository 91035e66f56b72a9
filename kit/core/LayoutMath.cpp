/*
 * Turns the sizes, paddings and positions that controls report into rectangles, without touching
 * the controls themselves. LinearFlow first sums what fixed sizes and paddings take, then walks
 * the children again with a cursor and has FitInCell place each one in its cell. FloatRect stands
 * apart from the flow and looks only at position and fixed size.
 */
#include "kit/core/LayoutMath.h"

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

RECT FitInCell(const LayoutChild& child, const RECT& cell) {
    const RECT& padding = child.padding;
    RECT rc{cell.left + padding.left, cell.top + padding.top, cell.right - padding.right,
            cell.bottom - padding.bottom};
    if (child.fixedWidth > 0) rc.right = rc.left + child.fixedWidth;
    if (child.fixedHeight > 0) rc.bottom = rc.top + child.fixedHeight;
    // Padding wider than the cell would cross the edges: a 10 wide cell with 8 on both sides gives
    // right = left - 6, which becomes zero width at left.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

RECT FloatRect(const LayoutChild& child, const RECT& rc) {
    const LONG left = rc.left + child.fixedXY.cx;
    const LONG top = rc.top + child.fixedXY.cy;
    return RECT{left, top, left + child.fixedWidth, top + child.fixedHeight};
}

std::vector<RECT> LinearFlow(const std::vector<LayoutChild>& flow, const RECT& rc,
                             bool horizontal) {
    const auto fixedMain = [horizontal](const LayoutChild& c) {
        return horizontal ? c.fixedWidth : c.fixedHeight;
    };
    const Span area = MainSpan(rc, horizontal);
    LONG used = 0;
    int flexible = 0;
    for (const LayoutChild& item : flow) {
        const Span pad = MainSpan(item.padding, horizontal);
        used += fixedMain(item) + pad.start + pad.end;
        if (fixedMain(item) == 0) ++flexible;
    }
    // When fixed sizes and paddings exceed the area, flexible children get size 0 and the fixed
    // ones run past its end.
    const LONG free = area.end - area.start - used > 0 ? area.end - area.start - used : 0;
    const LONG share = flexible > 0 ? free / flexible : 0;
    // Three flexible children in 100 pixels without padding: share is 33 and remainder 1, so they
    // get 33, 33 and 34.
    const LONG remainder = flexible > 0 ? free - share * flexible : 0;

    std::vector<RECT> placed;
    placed.reserve(flow.size());
    LONG cursor = area.start;
    for (const LayoutChild& item : flow) {
        const Span pad = MainSpan(item.padding, horizontal);
        LONG size = fixedMain(item);
        if (size == 0) {
            size = share;
            if (--flexible == 0) size += remainder;  // the last one takes the rounding rest
        }
        cursor += pad.start;
        // The cell includes the padding along the axis because FitInCell takes it off again.
        const RECT cell =
            horizontal ? RECT{cursor - pad.start, rc.top, cursor + size + pad.end, rc.bottom}
                       : RECT{rc.left, cursor - pad.start, rc.right, cursor + size + pad.end};
        RECT rect = FitInCell(item, cell);
        if (horizontal)
            rect.right = rect.left + size;
        else
            rect.bottom = rect.top + size;
        placed.push_back(rect);
        cursor += size + pad.end;
    }
    return placed;
}
