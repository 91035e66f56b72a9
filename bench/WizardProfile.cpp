// kx_wizard_profile: setup.exe's wizard built from the same libraries and
// resources, with a clock on it, for the wizard benchmark. It writes
// "name=value" lines to the report file named first on its command line.
//
//   kx_wizard_profile <report>        runs the wizard as setup.exe does (the
//       benchmark drives it from outside) and reports, in ms since the
//       process was created: main, com_gdiplus, skin, window (made and
//       shown), first_paint (the first frame handed to the system); and for the install, from the first button release on
//       the window to the WM_CLOSE that ends the run: paints, ui_cpu_ms
//       (user and kernel time of this, the UI thread), reports (progress
//       messages handled), reports_ms and longest_report_ms (wall time in
//       their handling, all and the longest one)
//   kx_wizard_profile <report> parts  times the pieces of the start one by
//       one, in a fresh process, without a window: com_gdiplus,
//       skin_archive, markup_unzip, tree_build (markup read, parsed, controls
//       and fonts made), window_built (the wizard's hidden window with its
//       tree and pages), then on its tree: layout, first_render (with the
//       image decodes and the fonts' first use) and render_again
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "KxInstall/KXEvents.h"
#include "KxInstall/KXMainFrame.h"
#include "KxInstall/KxDllSearch.h"
#include "KxInstall/KxSkinResource.h"
#include "kit/builder/DialogBuilder.h"
#include "kit/core/ControlUI.h"
#include "kit/core/PaintManagerUI.h"
#include "kit/render/GdiplusSession.h"
#include "kit/render/RenderBitmap.h"

namespace {

constexpr wchar_t kSkinFile[] = L"KXMainFrame.xml";

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Milliseconds since this process was created, on the system clock that
// also stamps the creation.
double SinceCreation() {
    FILETIME created, ended, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    return (Ticks(now) - Ticks(created)) / 10000.0;
}

double ThreadCpuMs() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    return (Ticks(kernel) + Ticks(user)) / 10000.0;
}

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double Ms() const {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return (now.QuadPart - start_.QuadPart) * 1000.0 / frequency.QuadPart;
    }

private:
    LARGE_INTEGER start_;
};

class Report {
public:
    void Add(const char* name, double value) {
        char line[96];
        std::snprintf(line, sizeof(line), "%s=%.2f\n", name, value);
        text_ += line;
    }
    bool Write(const wchar_t* file) const {
        FILE* stream = _wfopen(file, L"wb");
        if (stream == nullptr) return false;
        const bool written = std::fwrite(text_.data(), 1, text_.size(), stream) == text_.size();
        return std::fclose(stream) == 0 && written;
    }

private:
    std::string text_;
};

// The wizard as WinMain runs it, with the modal loop written out so that the
// run can be watched message by message.
void RunWizard(Report& report) {
    report.Add("main", SinceCreation());
    RestrictDllSearch();
    if (FAILED(::CoInitialize(nullptr))) return;
    {
        const CGdiplusSession gdiplus;
        report.Add("com_gdiplus", SinceCreation());
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        InitSkinResource();
        report.Add("skin", SinceCreation());
        KXMainFrame* frame = CreateMainWindow(nullptr, nullptr, false, L"Tavimo", {}, {},
                                              0x10CC0000, WS_EX_WINDOWEDGE, true);
        report.Add("window", SinceCreation());
        CPaintManagerUI& manager = frame->GetPaintManager();
        bool painted = false, clicked = false;
        unsigned paintsAtClick = 0, reports = 0;
        double cpuAtClick = 0, reportsMs = 0, longestReportMs = 0;
        MSG msg = {};
        while (frame->GetHWND() != nullptr && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == frame->GetHWND() && msg.message == WM_LBUTTONUP && !clicked) {
                clicked = true;
                paintsAtClick = manager.GetPaintCount();
                cpuAtClick = ThreadCpuMs();
            }
            if (msg.hwnd == frame->GetHWND() && msg.message == WM_CLOSE && clicked) {
                report.Add("paints", manager.GetPaintCount() - paintsAtClick);
                report.Add("ui_cpu_ms", ThreadCpuMs() - cpuAtClick);
                report.Add("reports", reports);
                report.Add("reports_ms", reportsMs);
                report.Add("longest_report_ms", longestReportMs);
            }
            const Stopwatch handling;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            if (msg.message == KX_MSG_EVENT && msg.wParam == KX_EVENT_PROGRESS) {
                ++reports;
                reportsMs += handling.Ms();
                if (handling.Ms() > longestReportMs) longestReportMs = handling.Ms();
            }
            if (!painted && frame->GetHWND() != nullptr && manager.GetPaintCount() > 0) {
                painted = true;
                report.Add("first_paint", SinceCreation());
            }
        }
        delete frame;
    }
    ::CoUninitialize();
}

void TimeParts(Report& report) {
    Stopwatch all;
    if (FAILED(::CoInitialize(nullptr))) return;
    {
        const CGdiplusSession gdiplus;
        report.Add("com_gdiplus", all.Ms());
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        Stopwatch archive;
        InitSkinResource();
        report.Add("skin_archive", archive.Ms());

        std::vector<unsigned char> bytes;
        Stopwatch unzip;
        CPaintManagerUI::LoadResourceFile(kSkinFile, bytes);
        report.Add("markup_unzip", unzip.Ms());


        {
            CPaintManagerUI manager;
            CDialogBuilder builder;
            Stopwatch build;
            manager.AttachDialog(builder.Create(kSkinFile, nullptr, nullptr, &manager));
            report.Add("tree_build", build.Ms());
        }

        // The wizard's own window, hidden, with its pages set up.
        Stopwatch window;
        KXMainFrame* frame = CreateMainWindow(nullptr, nullptr, false, L"Tavimo", {}, {},
                                              0x10CC0000, WS_EX_WINDOWEDGE, false);
        report.Add("window_built", window.Ms());
        CPaintManagerUI& manager = frame->GetPaintManager();
        const SIZE size = manager.GetInitSize();
        Stopwatch layout;
        manager.DoLayout(RECT{0, 0, size.cx, size.cy});
        report.Add("layout", layout.Ms());

        CRenderBitmap bitmap;
        bitmap.Create(size.cx, size.cy);
        for (const char* name : {"first_render", "render_again"}) {
            CRenderBitmap::Clear(bitmap.GetTarget());
            Stopwatch render;
            manager.Render(bitmap.GetTarget());
            report.Add(name, render.Ms());
        }
        ::DestroyWindow(frame->GetHWND());
        delete frame;
    }
    ::CoUninitialize();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) return 2;
    Report report;
    if (argc > 2 && std::wcscmp(argv[2], L"parts") == 0)
        TimeParts(report);
    else
        RunWizard(report);
    return report.Write(argv[1]) ? 0 : 1;
}
