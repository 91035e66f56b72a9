// A skin that cannot be built ends the process with exit code 1 after a
// message box naming the skin file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring ProbePath() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    return path.substr(0, path.rfind(L'\\') + 1) + L"kit_window_missing_skin_probe.exe";
}

BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
    wchar_t text[256] = {};
    ::GetWindowTextW(child, text, 256);
    *reinterpret_cast<std::wstring*>(lParam) += text;
    *reinterpret_cast<std::wstring*>(lParam) += L"|";
    return TRUE;
}

TEST(MissingSkin, ShowsTheFileNameAndEndsWithExitCodeOne) {
    std::wstring command = L"\"" + ProbePath() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));

    HWND box = nullptr;
    for (int i = 0; i < 200 && box == nullptr; ++i) {
        box = ::FindWindowW(L"#32770", L"Duilib");
        if (box == nullptr) ::Sleep(50);
    }
    ASSERT_NE(box, nullptr) << "no message box with the caption Duilib";
    std::wstring texts;
    ::EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&texts));
    EXPECT_NE(texts.find(L"加载资源文件失败：missing.xml|"), std::wstring::npos);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);

    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 1u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

}  // namespace
