// Stand-in for the installed application: it records that it was started by
// appending one line to "KXApp.log" beside itself (checks read that file),
// then shows a small window until it is closed.
#include <windows.h>

#include <cwchar>

namespace {

const wchar_t kClassName[] = L"KXAppStandIn";

// Any failure returns silently, so the window opens even when nothing could be logged.
void RecordStart() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut, and a cut path could put the log in the wrong
    // place.
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t* slash = wcsrchr(path, L'\\');
    // Room for the terminator is included: with the backslash at index 20 the name starts at 21,
    // ends before 30, and needs index 30 for its NUL.
    if (!slash || slash + 1 - path + wcslen(L"KXApp.log") >= MAX_PATH) return;
    wcscpy(slash + 1, L"KXApp.log");
    // Append access puts each write at the file's end, and OPEN_ALWAYS keeps earlier lines.
    // Sharing lets checks read the log and other instances append to it.
    HANDLE log = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return;
    char line[64];
    // The returned size leaves out the terminator, so no NUL reaches the log.
    int size = wsprintfA(line, "KXApp started, process %lu\r\n", GetCurrentProcessId());
    DWORD written = 0;
    WriteFile(log, line, size, &written, nullptr);
    CloseHandle(log);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            // The skin's face, which the prefix maps to a font with Chinese glyphs.
            HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                     L"微软雅黑");
            HGDIOBJ old = SelectObject(dc, font);
            DrawTextW(dc, L"Tavimo 已启动（示例程序）", -1, &client,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // A font still selected into a device context cannot be deleted, so the old one goes
            // back first.
            SelectObject(dc, old);
            DeleteObject(font);
            EndPaint(window, &paint);
            return 0;
        }
        // Closing the window arrives here through DefWindowProcW, which destroys it on WM_CLOSE;
        // the quit message then ends the loop in wWinMain.
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // Comes first, so a start is logged even if the window cannot be made.
    RecordStart();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    // A system colour used as a brush is passed as its index plus one, which keeps index 0
    // distinct from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(kClassName, L"KXApp", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 360, 200, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
