// The folder browser and the file dialogs of the prefix's shell, driven as a
// user would from a second thread: it finds the dialog of the test thread,
// selects or types, and presses a button, while the test thread sits in the
// dialog's modal loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "foundation/KxFileDialog.h"
#include "foundation/KxFolderChooser.h"

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> children;
    EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

bool HasChildText(HWND dialog, const std::wstring& text) {
    for (HWND child : Children(dialog))
        if (TextOf(child) == text) return true;
    return false;
}

// A visible dialog of the thread that passes the test, waited for up to 10 s.
HWND WaitForDialog(DWORD thread, const std::function<bool(HWND)>& match) {
    for (int i = 0; i < 1000; ++i) {
        if (i) Sleep(10);
        std::vector<HWND> windows;
        EnumThreadWindows(thread, Collect, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows)
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770" && match(window))
                return window;
    }
    return nullptr;
}

void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Runs `user` on a second thread with the dialog that the test thread opens
// in `open`; gives what `open` returned.
template <typename Result>
Result Drive(const std::function<Result()>& open, const std::function<bool(HWND)>& match,
             const std::function<void(HWND)>& user) {
    DWORD self = GetCurrentThreadId();
    std::thread driver([&] {
        HWND dialog = WaitForDialog(self, match);
        if (!dialog) {
            ADD_FAILURE() << "no dialog appeared";
            return;
        }
        user(dialog);
    });
    Result result = open();
    driver.join();
    return result;
}

class SelectDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { CoUninitialize(); }

    ScratchFolder scratch_;
};

// ----- folder chooser -----

bool IsChooseFolder(HWND dialog) {
    return HasChildText(dialog, L"请选择文件路径");
}

CKitString RunChooseFolder(const CKitString& start, const std::function<void(HWND)>& user) {
    return Drive<CKitString>([&] { return ChooseFolder(nullptr, start); }, IsChooseFolder, user);
}

void SelectPath(HWND dialog, const std::wstring& path) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
}

TEST_F(SelectDialogTest, ChooseFolderCancelledGivesEmpty) {
    CKitString result =
        RunChooseFolder(scratch_.Path().c_str(), [](HWND d) { Press(d, IDCANCEL); });
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(SelectDialogTest, ChooseFolderConfirmedAtOnceGivesTheStartFolderAsTheShellSpellsIt) {
    std::wstring lower = scratch_.Path();
    for (wchar_t& ch : lower) ch = towlower(ch);
    CKitString result = RunChooseFolder(lower.c_str(), [](HWND d) { Press(d, IDOK); });
    EXPECT_EQ(result.Str(), scratch_.Path());
}

TEST_F(SelectDialogTest, ChooseFolderGivesADriveRootWithItsBackslash) {
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [](HWND d) {
        SelectPath(d, L"C:\\");
        Press(d, IDOK);
    });
    EXPECT_EQ(result.Str(), L"C:\\");
}

TEST_F(SelectDialogTest, ChooseFolderGivesAListedFileUnchanged) {
    std::wstring file = scratch_.Sub(L"readme 说明.txt");
    WriteBytes(file, "x");
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [&](HWND d) {
        SelectPath(d, file);
        Press(d, IDOK);
    });
    EXPECT_EQ(result.Str(), file);
}

void SelectComputer(HWND dialog) {
    PIDLIST_ABSOLUTE computer = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer);
    SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(computer));
    CoTaskMemFree(computer);
}

// "My Computer" has no file-system path; the browser hands it back like the
// network server entries that slip past its file-system-only rule on Windows
// (the button is disabled, the command is sent anyway).
TEST_F(SelectDialogTest, ChooseFolderGivesEmptyForAnItemWithoutAPath) {
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [](HWND d) {
        SelectComputer(d);
        Press(d, IDOK);
    });
    EXPECT_TRUE(result.IsEmpty()) << "got the item's display name: " << result.GetLength();
}

// The chooser still opens and works; the start folder is not copied.
TEST_F(SelectDialogTest, ChooseFolderOpensWithoutSelectionForAnOverlongStartFolder) {
    for (std::size_t length : {4096u, 5000u}) {
        CKitString start(std::wstring(length, L'a'));
        CKitString result = RunChooseFolder(start, [&](HWND d) {
            SelectPath(d, scratch_.Path());
            Press(d, IDOK);
        });
        EXPECT_EQ(result.Str(), scratch_.Path()) << length;
    }
}

// ----- PickFolder -----

bool IsPickFolder(HWND dialog) {
    return HasChildText(dialog, L"从下面选文件夹目录:");
}

bool RunPickFolder(std::wstring& folder, const std::function<void(HWND)>& user) {
    return Drive<bool>([&] { return PickFolder(folder); }, IsPickFolder, user);
}

TEST_F(SelectDialogTest, PickFolderReportsThroughItsFlag) {
    std::wstring folder = L"kept";
    EXPECT_FALSE(RunPickFolder(folder, [](HWND d) { Press(d, IDCANCEL); }));
    EXPECT_EQ(folder, L"kept");
    EXPECT_FALSE(RunPickFolder(folder, [](HWND d) {
        SelectComputer(d);
        Press(d, IDOK);
    }));
    EXPECT_EQ(folder, L"kept");
    EXPECT_TRUE(RunPickFolder(folder, [&](HWND d) {
        SelectPath(d, scratch_.Path());
        Press(d, IDOK);
    }));
    EXPECT_EQ(folder, scratch_.Path());
}

}  // namespace
