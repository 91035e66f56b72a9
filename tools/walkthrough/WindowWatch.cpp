// kx_window_watch: watches a top-level window's pixels from inside Wine, where
// the screen is read back from the X server, so what it reports is what the
// display shows. Steps run in the order given, each a "verb:argument" word:
//
//   title:<text>        the window to watch (visible, with exactly that
//                       title, or a title that starts with it when it ends
//                       in '*')
//   run:<command line>  starts a program; elapsed times count from here
//   wait:<spec>@x,y     waits until the window shows one of the images of
//                       <spec> (a|b|.., each "file.png" or "file.png#sx,sy,w,h"
//                       for a part) with its top-left at client point x,y
//   gone:<spec>@x,y     waits until it shows none of them any more
//   mark:<name>         prints "<name>=<milliseconds since run>"
//   cpu:<name>          prints "<name>=<milliseconds>": the CPU time (user and
//                       kernel) that the started program's first thread, its
//                       UI thread, has used so far
//   move:x,y            moves the pointer to client point x,y
//   click:x,y           a left click at client point x,y (SendInput)
//   clickid:<id>        a left click at the centre of the dialog control <id>
//   settle:<ms>         waits until the client area has not changed for ms
//                       (beyond the tolerance: a blinking caret is no change)
//   capture:<file.png>  writes the window's client area
//   sleep:<ms>          waits
//   close               posts WM_CLOSE to the window
//   exit                waits for the started program; prints "exit=<code>"
//   timeout:<ms>        limit of every later wait (default 30000)
//   tolerance:<n>       how many pixels per thousand of an image may differ
//                       in later waits (default 20)
//   near:<n>            how far a colour channel may be off for a pixel to
//                       count as the same in later waits (default 40; 0: exact)
//
// "window=x,y,w,h" (client area on the screen) is printed once the window is
// found. Exit code 0 when every step held, 3 when a wait timed out.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

struct Expectation {
    std::vector<Image> choices;
    int x = 0, y = 0;
};

struct Watch {
    std::wstring title;
    HWND window = nullptr;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start = {}, frequency = {};
    DWORD timeoutMs = 30000;
    size_t tolerancePerMille = 20;
    int nearChannel = 40;
};

double ElapsedMs(const Watch& watch) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (now.QuadPart - watch.start.QuadPart) * 1000.0 / watch.frequency.QuadPart;
}

bool Fail(const char* what, const std::wstring& argument) {
    std::printf("error: %s: %ls\n", what, argument.c_str());
    return false;
}

bool LoadImagePart(const std::wstring& spec, Image& image) {
    std::wstring file = spec, part;
    size_t hash = spec.find(L'#');
    if (hash != std::wstring::npos) file = spec.substr(0, hash), part = spec.substr(hash + 1);
    FILE* stream = _wfopen(file.c_str(), L"rb");
    if (!stream) return false;
    int width, height, channels;
    unsigned char* pixels = stbi_load_from_file(stream, &width, &height, &channels, 4);
    fclose(stream);
    if (!pixels) return false;
    int sx = 0, sy = 0, w = width, h = height;
    if (!part.empty() &&
        (std::swscanf(part.c_str(), L"%d,%d,%d,%d", &sx, &sy, &w, &h) != 4 || sx < 0 || sy < 0 ||
         w <= 0 || h <= 0 || sx + w > width || sy + h > height)) {
        stbi_image_free(pixels);
        return false;
    }
    image.width = w, image.height = h;
    image.rgba.resize(size_t(w) * h * 4);
    for (int row = 0; row < h; ++row)
        memcpy(&image.rgba[size_t(row) * w * 4], pixels + (size_t(sy + row) * width + sx) * 4,
               size_t(w) * 4);
    stbi_image_free(pixels);
    return true;
}

bool ParseExpectation(const std::wstring& argument, Expectation& expectation) {
    size_t at = argument.rfind(L'@');
    if (at == std::wstring::npos ||
        std::swscanf(argument.c_str() + at + 1, L"%d,%d", &expectation.x, &expectation.y) != 2)
        return Fail("expected <images>@x,y", argument);
    std::wstring list = argument.substr(0, at);
    for (size_t begin = 0; begin <= list.size();) {
        size_t bar = list.find(L'|', begin);
        if (bar == std::wstring::npos) bar = list.size();
        Image image;
        if (!LoadImagePart(list.substr(begin, bar - begin), image))
            return Fail("cannot read image", list.substr(begin, bar - begin));
        expectation.choices.push_back(std::move(image));
        begin = bar + 1;
    }
    return true;
}

struct TitleSearch {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTitlePrefix(HWND window, LPARAM context) {
    TitleSearch* search = reinterpret_cast<TitleSearch*>(context);
    wchar_t title[256];
    int length = GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || length < int(search->prefix.size()) ||
        search->prefix.compare(0, search->prefix.size(), title, search->prefix.size()) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindTitled(const std::wstring& title) {
    if (title.empty() || title.back() != L'*') {
        HWND window = FindWindowW(nullptr, title.c_str());
        return window && IsWindowVisible(window) ? window : nullptr;
    }
    TitleSearch search{title.substr(0, title.size() - 1)};
    EnumWindows(MatchTitlePrefix, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool FindWindowNow(Watch& watch) {
    HWND window = FindTitled(watch.title);
    if (!window) return false;
    if (!watch.window) {
        RECT client;
        GetClientRect(window, &client);
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        std::printf("window=%ld,%ld,%ld,%ld\n", origin.x, origin.y, client.right, client.bottom);
        std::fflush(stdout);
    }
    watch.window = window;
    return true;
}

// Reads w x h pixels at client point (x, y) of the window, as RGBA.
bool Grab(HWND window, int x, int y, int w, int h, std::vector<unsigned char>& rgba) {
    POINT origin = {x, y};
    if (!ClientToScreen(window, &origin)) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY) != 0;
        SelectObject(memory, old);
        const unsigned char* bgra = static_cast<const unsigned char*>(bits);
        rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = bgra[i + 2], rgba[i + 1] = bgra[i + 1], rgba[i + 2] = bgra[i];
            rgba[i + 3] = 255;
        }
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copied;
}

bool Near(const unsigned char* a, const unsigned char* b, int nearChannel) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > nearChannel) return false;
    return true;
}

// Only the image's opaque pixels count; a few may differ (a caret, a
// rounding of the scaler, an edge that blends), the others by no more than
// the watch's near distance.
bool Shows(HWND window, const Expectation& expectation, const Watch& watch) {
    for (const Image& image : expectation.choices) {
        std::vector<unsigned char> seen;
        if (!Grab(window, expectation.x, expectation.y, image.width, image.height, seen)) continue;
        size_t counted = 0, wrong = 0;
        for (size_t i = 0; i < seen.size(); i += 4) {
            if (image.rgba[i + 3] < 250) continue;
            ++counted;
            wrong += !Near(&seen[i], &image.rgba[i], watch.nearChannel);
        }
        if (counted > 0 && wrong * 1000 <= counted * watch.tolerancePerMille) return true;
    }
    return false;
}

bool WaitFor(Watch& watch, const Expectation& expectation, bool present, const std::wstring& arg) {
    double deadline = ElapsedMs(watch) + watch.timeoutMs;
    while (ElapsedMs(watch) < deadline) {
        if (FindWindowNow(watch) && Shows(watch.window, expectation, watch) == present) return true;
        Sleep(1);
    }
    std::printf("timeout: %s%ls\n", present ? "wait:" : "gone:", arg.c_str());
    return false;
}

void MovePointer(int x, int y, HWND window) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
}

void Click(int x, int y, HWND window) {
    MovePointer(x, y, window);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

bool GrabClient(HWND window, RECT& client, std::vector<unsigned char>& rgba) {
    return GetClientRect(window, &client) && Grab(window, 0, 0, client.right, client.bottom, rgba);
}

bool Changed(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after,
             const Watch& watch) {
    if (before.size() != after.size()) return true;
    size_t wrong = 0;
    for (size_t i = 0; i < after.size(); i += 4)
        wrong += !Near(&before[i], &after[i], watch.nearChannel);
    return wrong * 1000 > after.size() / 4 * watch.tolerancePerMille;
}

bool Settle(Watch& watch, DWORD quietMs, const std::wstring& step) {
    double deadline = ElapsedMs(watch) + watch.timeoutMs, changed = ElapsedMs(watch);
    std::vector<unsigned char> last, now;
    RECT client;
    while (ElapsedMs(watch) < deadline) {
        if (!GrabClient(watch.window, client, now)) return Fail("cannot read the window", step);
        if (Changed(last, now, watch)) last.swap(now), changed = ElapsedMs(watch);
        if (ElapsedMs(watch) - changed >= quietMs) return true;
        Sleep(5);
    }
    return Fail("the window did not settle", step);
}

bool Capture(HWND window, const std::wstring& file) {
    RECT client;
    std::vector<unsigned char> rgba;
    if (!GrabClient(window, client, rgba)) return Fail("cannot read the window", file);
    int size = 0;
    unsigned char* png =
        stbi_write_png_to_mem(rgba.data(), client.right * 4, client.right, client.bottom, 4, &size);
    FILE* stream = png ? _wfopen(file.c_str(), L"wb") : nullptr;
    bool written = stream && fwrite(png, 1, size, stream) == size_t(size);
    if (stream) written = fclose(stream) == 0 && written;
    STBIW_FREE(png);
    return written || Fail("cannot write", file);
}

double ThreadCpuMs(HANDLE thread) {
    FILETIME created, ended, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &ended, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& t) {
        return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns units
}

bool Run(Watch& watch, const std::wstring& command) {
    std::wstring line = command;
    STARTUPINFOW startup = {sizeof(startup)};
    QueryPerformanceCounter(&watch.start);
    return CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &watch.process) ||
           Fail("cannot start", command);
}

bool NeedWindow(Watch& watch, const std::wstring& step) {
    double deadline = ElapsedMs(watch) + watch.timeoutMs;
    while (!FindWindowNow(watch)) {
        if (ElapsedMs(watch) >= deadline) return Fail("no window for", step);
        Sleep(1);
    }
    return true;
}

bool Step(Watch& watch, const std::wstring& step) {
    size_t colon = step.find(L':');
    std::wstring verb = step.substr(0, colon);
    std::wstring argument = colon == std::wstring::npos ? L"" : step.substr(colon + 1);
    if (verb == L"title") {
        watch.title = argument;
        watch.window = nullptr;
        return true;
    }
    if (verb == L"run") return Run(watch, argument);
    if (verb == L"timeout") return (watch.timeoutMs = _wtoi(argument.c_str())), true;
    if (verb == L"tolerance") return (watch.tolerancePerMille = _wtoi(argument.c_str())), true;
    if (verb == L"near") return (watch.nearChannel = _wtoi(argument.c_str())), true;
    if (verb == L"sleep") return Sleep(_wtoi(argument.c_str())), true;
    if (verb == L"mark") {
        std::printf("%ls=%.1f\n", argument.c_str(), ElapsedMs(watch));
        return std::fflush(stdout), true;
    }
    if (verb == L"cpu") {
        std::printf("%ls=%.1f\n", argument.c_str(), ThreadCpuMs(watch.process.hThread));
        return std::fflush(stdout), true;
    }
    if (verb == L"wait" || verb == L"gone") {
        Expectation expectation;
        return ParseExpectation(argument, expectation) &&
               WaitFor(watch, expectation, verb == L"wait", argument);
    }
    if (verb == L"exit") {
        DWORD code = 0;
        if (!watch.process.hProcess ||
            WaitForSingleObject(watch.process.hProcess, watch.timeoutMs) != WAIT_OBJECT_0)
            return Fail("the program did not end", step);
        GetExitCodeProcess(watch.process.hProcess, &code);
        std::printf("exit=%lu\n", code);
        return true;
    }
    if (!NeedWindow(watch, step)) return false;
    if (verb == L"close") return PostMessageW(watch.window, WM_CLOSE, 0, 0), true;
    if (verb == L"capture") return Capture(watch.window, argument);
    if (verb == L"settle") return Settle(watch, _wtoi(argument.c_str()), step);
    int x, y;
    bool point = std::swscanf(argument.c_str(), L"%d,%d", &x, &y) == 2;
    if (verb == L"move" && point) return MovePointer(x, y, watch.window), true;
    if (verb == L"click" && point) return Click(x, y, watch.window), true;
    if (verb == L"clickid") {
        HWND control = GetDlgItem(watch.window, _wtoi(argument.c_str()));
        RECT rect;
        if (!control || !GetWindowRect(control, &rect)) return Fail("no control", argument);
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ScreenToClient(watch.window, &centre);
        return Click(centre.x, centre.y, watch.window), true;
    }
    return Fail("unknown step", step);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Watch watch;
    QueryPerformanceFrequency(&watch.frequency);
    QueryPerformanceCounter(&watch.start);
    for (int i = 1; i < argc; ++i) {
        if (!Step(watch, argv[i])) {
            std::fflush(stdout);
            return 3;
        }
    }
    return 0;
}
