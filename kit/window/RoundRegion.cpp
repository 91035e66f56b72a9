#include "kit/window/RoundRegion.h"

HRGN CreateRoundCornerRegion(int width, int height, SIZE corner) {
    if (corner.cx == 0 && corner.cy == 0) return nullptr;
    // The right and bottom edges are exclusive: one more keeps the last pixels in.
    return ::CreateRoundRectRgn(0, 0, width + 1, height + 1, corner.cx, corner.cy);
}
