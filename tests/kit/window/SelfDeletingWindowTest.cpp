// A window object that deletes itself as its window goes (the ownership rule
// allows it in OnFinalMessage), destroyed from inside its own handler: once
// the handler returns, nothing of the kit may touch the object's memory. To
// see such a write, freed blocks are filled with a mark and kept while the
// handler runs, and the marks are read afterwards.
#include "WindowTestSupport.h"

#include "kit/window/WindowImplBase.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr unsigned char kFreedMark = 0xDD;

struct Quarantine {
    bool armed = false;
    int count = 0;
    void* blocks[4096];
} quarantine;

void Keep(void* block) {
    std::memset(block, kFreedMark, _msize(block));
    quarantine.blocks[quarantine.count++] = block;
}

void Free(void* block) {
    if (block == nullptr) return;
    if (quarantine.armed && quarantine.count < 4096)
        Keep(block);
    else
        std::free(block);
}

// The first kept block that was written after it was freed, or null.
const unsigned char* WrittenAfterFree() {
    for (int i = 0; i < quarantine.count; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(quarantine.blocks[i]);
        for (size_t b = 0; b < _msize(quarantine.blocks[i]); ++b)
            if (bytes[b] != kFreedMark) return bytes;
    }
    return nullptr;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}

namespace {

constexpr UINT kDestroyNow = WM_APP + 30;

class SelfDeletingWindow : public WindowImplBase {
protected:
    LRESULT HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) override {
        handled = message == kDestroyNow;
        if (handled) ::DestroyWindow(m_hWnd);  // the object is gone when this returns
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override {
        WindowImplBase::OnFinalMessage(hWnd);
        delete this;
    }
    LPCWSTR GetWindowClassName() const override { return L"KitSelfDeletingWindow"; }
    CKitString GetSkinFile() override { return L"self.xml"; }
};

TEST(SelfDeletingWindowTest, NothingTouchesTheObjectAfterItsOwnHandlerDeletedIt) {
    UseSkinFolder("self.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="100,60"><VerticalLayout bkcolor="#FF204060" /></Window>)");
    auto* wnd = new SelfDeletingWindow;
    const HWND hWnd = wnd->Create(nullptr, L"self", WS_POPUP, 0);
    ASSERT_NE(hWnd, nullptr);
    wnd->GetPaintManager().SetLayered(true);
    PumpMessages();
    quarantine.armed = true;
    ::SendMessageW(hWnd, kDestroyNow, 0, 0);
    quarantine.armed = false;
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_GT(quarantine.count, 0) << "the object was not deleted";
    EXPECT_EQ(WrittenAfterFree(), nullptr) << "a block was written after it was freed";
}

}  // namespace
