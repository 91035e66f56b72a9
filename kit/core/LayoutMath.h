#pragma once
// The rectangles of a layout pass, computed from what the controls say of
// themselves: no device context, no window, and no Windows header beyond the
// geometry types, so that it builds and is tested natively too.
#include <vector>

#include "kit/base/Geometry.h"

// What a child's placement depends on.
struct LayoutChild {
    SIZE fixedXY{};       // position from the parent's top-left corner (floating only)
    LONG fixedWidth = 0;  // 0: none
    LONG fixedHeight = 0;
    RECT padding{};
};

// The child's rectangle in `cell`: padding inside, fixed size where it has
// one, never turned inside out.
RECT FitInCell(const LayoutChild& child, const RECT& cell);
// A floating child: its fixed position from the top-left corner of `rc`, its fixed size.
RECT FloatRect(const LayoutChild& child, const RECT& rc);
// The children of a linear layout (those in the flow, in order) one after
// another along one axis. Children without a fixed size there share what the
// fixed ones and every padding leave, the last one taking the rounding rest;
// across the axis each fills the layout (or its fixed size), padding inside.
std::vector<RECT> LinearFlow(const std::vector<LayoutChild>& flow, const RECT& rc, bool horizontal);
