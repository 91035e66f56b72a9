// The folder browser and the file dialogs of the prefix's shell, driven as a
// user would from a second thread: it finds the dialog of the test thread,
// selects or types, and presses a button, while the test thread sits in the
// dialog's modal loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/DialogDriver.h"
#include "support/Files.h"
#include "foundation/KxFileDialog.h"
#include "foundation/KxFolderChooser.h"

namespace {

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

void SelectPathOrFail(HWND dialog, const std::wstring& path) {
    if (!SelectPath(dialog, path))
        ADD_FAILURE() << "the dialog did not take the selection; it shows \""
                      << std::filesystem::path(SelectedName(dialog)).u8string() << "\"";
}

TEST_F(SelectDialogTest, ChooseFolderCancelledGivesEmpty) {
    CKitString result =
        RunChooseFolder(scratch_.Path().c_str(), [](HWND d) { Press(d, IDCANCEL); });
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(SelectDialogTest, ChooseFolderConfirmedAtOnceGivesTheStartFolderAsTheShellSpellsIt) {
    std::wstring lower = scratch_.Path();
    for (wchar_t& ch : lower) ch = towlower(ch);
    CKitString result = RunChooseFolder(lower.c_str(), [&](HWND d) {
        if (!WaitForSelected(d, lower))
            ADD_FAILURE() << "the browser never showed its start folder";
        Press(d, IDOK);
    });
    EXPECT_EQ(result.Str(), scratch_.Path());
}

TEST_F(SelectDialogTest, ChooseFolderGivesADriveRootWithItsBackslash) {
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [](HWND d) {
        SelectPathOrFail(d, L"C:\\");
        Press(d, IDOK);
    });
    EXPECT_EQ(result.Str(), L"C:\\");
}

TEST_F(SelectDialogTest, ChooseFolderGivesAListedFileUnchanged) {
    std::wstring file = scratch_.Sub(L"readme 说明.txt");
    WriteBytes(file, "x");
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [&](HWND d) {
        SelectPathOrFail(d, file);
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
    CKitString result = RunChooseFolder(scratch_.Path().c_str(), [&](HWND d) {
        WaitForSelected(d, scratch_.Path());  // or the start folder overrides the choice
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
            SelectPathOrFail(d, scratch_.Path());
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
        SelectPathOrFail(d, scratch_.Path());
        Press(d, IDOK);
    }));
    EXPECT_EQ(folder, scratch_.Path());
}

// ----- file dialogs -----

// Both dialogs' default title.
bool IsFileDialog(HWND dialog) {
    return TextOf(dialog) == L"请选择一个文件";
}

const int kFileNameBox = 0x47c, kFilterList = 0x470;

void Type(HWND dialog, const std::wstring& name) {
    for (HWND child : Children(dialog))
        if (GetDlgCtrlID(child) == kFileNameBox && ClassOf(child) == L"Edit")
            SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The message box that the dialog raises over itself, answered with `button`;
// false when none came.
bool Answer(HWND dialog, int button) {
    HWND box = WaitForDialog(GetWindowThreadProcessId(dialog, nullptr),
                             [&](HWND w) { return GetWindow(w, GW_OWNER) == dialog; });
    if (!box) return false;
    Press(box, button);
    for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(10);
    return true;
}

std::wstring FirstFilter(HWND dialog) {
    wchar_t text[256] = {};
    SendDlgItemMessageW(dialog, kFilterList, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(SelectDialogTest, ChooseFileToOpenTakesOnlyAnExistingFile) {
    std::wstring file = scratch_.Sub(L"existing.bin");
    WriteBytes(file, "x");
    std::wstring filter, result;
    bool refused = false, stayed = false;
    LRESULT filters = 0;
    result = Drive<std::wstring>(
        [&] { return ChooseFileToOpen(nullptr, nullptr, scratch_.Path().c_str()); }, IsFileDialog,
        [&](HWND d) {
            filters = SendDlgItemMessageW(d, kFilterList, CB_GETCOUNT, 0, 0);
            filter = FirstFilter(d);
            Type(d, L"missing.bin");
            Press(d, IDOK);
            refused = Answer(d, IDOK);
            stayed = IsWindowVisible(d);
            Type(d, L"existing.bin");
            Press(d, IDOK);
        });
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(filter, L"所有文件");
    EXPECT_TRUE(refused) << "no message for a missing file";
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, file);
}

TEST_F(SelectDialogTest, ChooseFileToOpenCancelledGivesEmpty) {
    std::wstring result = Drive<std::wstring>(
        [&] { return ChooseFileToOpen(L"Skins\0*.zip\0", L"Open a skin", nullptr); },
        [](HWND d) { return TextOf(d) == L"Open a skin" && FirstFilter(d) == L"Skins"; },
        [](HWND d) { Press(d, IDCANCEL); });
    EXPECT_EQ(result, L"");
}

struct SaveCase {
    const wchar_t* typed;
    const wchar_t* expected;  // relative to the folder; null: nothing chosen
    int answer;               // button for the dialog's question; 0: none expected
};

TEST_F(SelectDialogTest, ChooseFileToSaveAddsItsExtensionAndAsksBeforeOverwriting) {
    WriteBytes(scratch_.Sub(L"old.aep"), "kept");
    const SaveCase cases[] = {
        {L"report", L"report.aep", 0},
        {L"report.txt", L"report.txt", 0},
        {L"old.aep", L"old.aep", IDYES},
        {L"old", nullptr, IDNO},              // the question answered no, then cancelled
        {L"missing\\report", nullptr, IDOK},  // refused: no such folder
    };
    for (const SaveCase& c : cases) {
        bool asked = false;
        std::wstring result = Drive<std::wstring>(
            [&] { return ChooseFileToSave(nullptr, nullptr, scratch_.Path().c_str()); },
            IsFileDialog,
            [&](HWND d) {
                Type(d, c.typed);
                Press(d, IDOK);
                if (c.answer) asked = Answer(d, c.answer);
                if (!c.expected) Press(d, IDCANCEL);
            });
        std::string typed(c.typed, c.typed + wcslen(c.typed));
        EXPECT_EQ(result, c.expected ? scratch_.Sub(c.expected) : L"") << typed;
        EXPECT_EQ(asked, c.answer != 0) << typed;
    }
    EXPECT_EQ(ReadBytes(scratch_.Sub(L"old.aep")), "kept");  // the dialog only names the file
}

}  // namespace
