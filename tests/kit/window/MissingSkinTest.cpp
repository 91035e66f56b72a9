// A skin that cannot be built ends the process with exit code 1 after a
// message box naming the skin file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/ChildProcess.h"

namespace {

// Appends the text of each child window and a bar to the string behind lParam, so a search can
// also pin where a text ends.
BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
    wchar_t text[256] = {};
    ::GetWindowTextW(child, text, 256);
    *reinterpret_cast<std::wstring*>(lParam) += text;
    *reinterpret_cast<std::wstring*>(lParam) += L"|";
    return TRUE;
}

TEST(MissingSkin, ShowsTheFileNameAndEndsWithExitCodeOne) {
    ChildProcess probe;
    ASSERT_TRUE(
        probe.Start({}, L"\"" + SiblingProgram(L"kit_window_missing_skin_probe.exe") + L"\""));

    HWND box = nullptr;
    // Up to 200 tries 50 ms apart give the probe about ten seconds to show its box.
    for (int i = 0; i < 200 && box == nullptr; ++i) {
        box = ::FindWindowW(L"#32770", L"Duilib");
        if (box == nullptr) ::Sleep(50);
    }
    ASSERT_NE(box, nullptr) << "no message box with the caption Duilib";
    std::wstring texts;
    ::EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&texts));
    // The bar after the name means that nothing follows it in that child's text.
    EXPECT_NE(texts.find(L"加载资源文件失败：missing.xml|"), std::wstring::npos);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);

    EXPECT_EQ(probe.Wait(10000), 1);
}

}  // namespace
