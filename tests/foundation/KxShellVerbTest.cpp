// Shell open and the taskbar verbs against the prefix's real shell. Wine's
// shell knows no taskbar verbs, so the test registers its recorder program as
// the handler where a case needs one, and takes it away again; without it the
// shell refuses the verb.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "support/ShellVerbHandler.h"
#include "foundation/KxShellOpen.h"
#include "foundation/KxTaskbarPin.h"

namespace {

class ShellVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        record_ = scratch_.Sub(L"record.txt");
        WriteBytes(scratch_.Sub(L"KXApp.exe"), "MZ");
    }
    void TearDown() override { CoUninitialize(); }

    // The recorder as handler of the verb on the class's items.
    std::wstring HandlerCommand() const { return VerbRecord(record_).HandlerCommand(); }

    // The items the recorder has received, one per call, once there are at
    // least `count` (or after 5 s).
    std::vector<std::wstring> Received(std::size_t count) const {
        return VerbRecord(record_).Items(count);
    }

    std::wstring TempLink(const std::wstring& name) const {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        return temp + name + L".lnk";
    }

    int Pin(const std::wstring& name) {
        std::wstring app = scratch_.Sub(L"KXApp.exe");
        return PinToTaskbar(app.c_str(), scratch_.Path().c_str(), L"Tavimo", name.c_str(),
                            scratch_.Sub(L"kx_shortcut.ico").c_str(), 0);
    }

    ScratchFolder scratch_;
    std::wstring record_;
};

TEST_F(ShellVerbTest, PinToTaskbarHandsTheShellItsLinkAndDeletesIt) {
    ClassesEntry handler(L"lnkfile\\shell\\TaskbarPin\\command", HandlerCommand());
    StreamCapture err(stderr);
    EXPECT_EQ(Pin(L"Tavimo"), 1);
    EXPECT_EQ(err.Take(), "");
    EXPECT_FALSE(Exists(TempLink(L"Tavimo")));
    EXPECT_EQ(Received(1), std::vector<std::wstring>{TempLink(L"Tavimo")});
}

TEST_F(ShellVerbTest, ARefusedPinWritesItsLineAndStillReportsTheLink) {
    StreamCapture err(stderr);
    EXPECT_EQ(Pin(L"Tavimo"), 1);
    EXPECT_EQ(err.Take(), Cp936Line(L"无法将快捷方式固定到任务栏！"));
    EXPECT_FALSE(Exists(TempLink(L"Tavimo")));
}

// The temporary path with ".lnk" may take 259 characters, not 260. (Wine's
// shell itself refuses a verb on a path of 259 characters, so only the link
// is judged there.)
TEST_F(ShellVerbTest, PinToTaskbarLimitsTheLinkPathToMaxPath) {
    ClassesEntry handler(L"lnkfile\\shell\\TaskbarPin\\command", HandlerCommand());
    std::size_t room = MAX_PATH - 1 - TempLink(L"").size();
    std::wstring longest(room, L'n'), tooLong(room + 1, L'n');
    StreamCapture err(stderr);
    EXPECT_EQ(Pin(tooLong), 0);
    EXPECT_EQ(err.Take(), Cp936Line(L"指定的可执行文件路径或图标名称太长！"));
    EXPECT_FALSE(Exists(TempLink(tooLong.substr(0, room))));
    StreamCapture quiet(stderr);
    EXPECT_EQ(Pin(longest), 1);
    quiet.Take();
    EXPECT_FALSE(Exists(TempLink(longest)));
    // Only the next, ordinary pin reaches the handler.
    EXPECT_EQ(Pin(L"Tavimo"), 1);
    EXPECT_EQ(Received(1), std::vector<std::wstring>{TempLink(L"Tavimo")});
}

TEST_F(ShellVerbTest, UnpinFromTaskbarHandsTheShellThePinnedLink) {
    wchar_t roaming[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, roaming);
    std::wstring folder = std::wstring(roaming) +
                          L"\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar";
    std::wstring pinned = folder + L"\\Tavimo.lnk";
    StreamCapture refused(stderr);
    EXPECT_EQ(UnpinFromTaskbar(L"Tavimo"), 0);  // nothing pinned, no handler
    EXPECT_EQ(refused.Take(), Cp936Line(L"无法删除指定的图标！"));
    StreamCapture tooLong(stderr);
    EXPECT_EQ(UnpinFromTaskbar(std::wstring(MAX_PATH, L'n').c_str()), 0);
    EXPECT_EQ(tooLong.Take(), Cp936Line(L"指定的图标名称太长！"));

    // What the shell keeps for a pinned program.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    WriteBytes(pinned, "");
    ClassesEntry handler(L"lnkfile\\shell\\TaskbarUnPin\\command", HandlerCommand());
    StreamCapture quiet(stderr);
    EXPECT_EQ(UnpinFromTaskbar(L"Tavimo"), 1);
    EXPECT_EQ(quiet.Take(), "");
    EXPECT_EQ(Received(1), std::vector<std::wstring>{pinned});
    EXPECT_TRUE(Exists(pinned)) << "the shell's link is the shell's to remove";
    DeleteFileW(pinned.c_str());
}

TEST_F(ShellVerbTest, FileVerbsReportWhetherTheShellTookThem) {
    std::wstring link = scratch_.Sub(L"app.lnk");
    WriteBytes(link, "");
    EXPECT_FALSE(PinFileToTaskbar(link.c_str()));
    EXPECT_FALSE(UnpinFileFromTaskbar(link.c_str()));
    ClassesEntry pin(L"lnkfile\\shell\\taskbarpin\\command", HandlerCommand());
    EXPECT_TRUE(PinFileToTaskbar(link.c_str()));
    EXPECT_EQ(Received(1).size(), 1u);
    ClassesEntry unpin(L"lnkfile\\shell\\taskbarunpin\\command", HandlerCommand());
    EXPECT_TRUE(UnpinFileFromTaskbar(link.c_str()));
    EXPECT_EQ(Received(2), (std::vector<std::wstring>{link, link}));
}

TEST_F(ShellVerbTest, ShellOpenReachesTheDefaultHandlerWithThePathUnchanged) {
    ClassesEntry type(L".kxrecord", L"KxTest.Record");
    ClassesEntry open(L"KxTest.Record\\shell\\open\\command", HandlerCommand());
    ClassesEntry web(L"https\\shell\\open\\command", HandlerCommand());
    std::wstring file = scratch_.Sub(L"agreement 协议.kxrecord");
    WriteBytes(file, "x");
    const wchar_t url[] = L"https://www.example.com/agreement.html?lang=zh&x=1";
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellOpen(url)), 32);
    EXPECT_EQ(Received(1).size(), 1u);
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellOpen(file.c_str())), 32);
    EXPECT_EQ(Received(2), (std::vector<std::wstring>{url, file}));
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellOpen(scratch_.Sub(L"missing.kxrecord").c_str())), 32);
}

}  // namespace
