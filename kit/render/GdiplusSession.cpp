/*
 * Starts GDI+ in the constructor and shuts it down in the destructor, unless the start failed and
 * left the token 0.
 */
#include "kit/render/GdiplusSession.h"

#include <gdiplus.h>

CGdiplusSession::CGdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

CGdiplusSession::~CGdiplusSession() {
    if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}
