#pragma once
// Scoped owners of Windows handles: each closes what it holds when it goes or
// takes another, moves, and never copies. Release hands the handle on
// (ownership passed to Windows or a caller).
#include <windows.h>

template <class Traits>
class CScopedOwner {
public:
    using Handle = typename Traits::Handle;

    CScopedOwner() = default;
    explicit CScopedOwner(Handle handle) : handle_(handle) {}
    ~CScopedOwner() { Reset(); }
    CScopedOwner(CScopedOwner&& other) noexcept : handle_(other.Release()) {}
    CScopedOwner& operator=(CScopedOwner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    CScopedOwner(const CScopedOwner&) = delete;
    CScopedOwner& operator=(const CScopedOwner&) = delete;

    Handle Get() const { return handle_; }
    bool IsValid() const { return Traits::IsValid(handle_); }
    explicit operator bool() const { return IsValid(); }
    // Where a call puts the new handle; the one held is closed first.
    Handle* Receive() {
        Reset();
        return &handle_;
    }
    Handle Release() {
        const Handle handle = handle_;
        handle_ = Traits::None();
        return handle;
    }
    void Reset(Handle handle = Traits::None()) {
        if (Traits::IsValid(handle_)) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::None();
};

// Kernel objects: files, processes, threads, events. Both null and
// INVALID_HANDLE_VALUE mean none.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { ::CloseHandle(h); }
};
using CScopedHandle = CScopedOwner<KernelHandleTraits>;

// Handles for which null means none, closed by one call.
template <class H, void (*CloseFn)(H)>
struct NullableHandleTraits {
    using Handle = H;
    static Handle None() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { CloseFn(h); }
};

namespace scoped_handle {
inline void CloseKey(HKEY key) {
    ::RegCloseKey(key);
}
inline void DeleteMemoryDc(HDC dc) {
    ::DeleteDC(dc);
}
template <class GdiHandle>
void DeleteGdiObject(GdiHandle object) {
    ::DeleteObject(object);
}
}  // namespace scoped_handle

using CScopedKey = CScopedOwner<NullableHandleTraits<HKEY, &scoped_handle::CloseKey>>;
// A memory device context of CreateCompatibleDC.
using CScopedMemoryDc = CScopedOwner<NullableHandleTraits<HDC, &scoped_handle::DeleteMemoryDc>>;
// Fonts, bitmaps, brushes, pens, regions.
template <class GdiHandle>
using CScopedGdiObject =
    CScopedOwner<NullableHandleTraits<GdiHandle, &scoped_handle::DeleteGdiObject<GdiHandle>>>;

// An object selected into a device context for a scope; the previous one
// comes back when it ends.
class CScopedSelection {
public:
    CScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~CScopedSelection() {
        if (previous_ != nullptr) ::SelectObject(dc_, previous_);
    }
    CScopedSelection(const CScopedSelection&) = delete;
    CScopedSelection& operator=(const CScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
