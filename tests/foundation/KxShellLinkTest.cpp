// The link writers against the prefix's own shell link object: every written
// link is read back through IShellLinkW, every console line is captured on its
// stream. A stand-in link object, registered for the shell link's class in
// this process, shows what the real one cannot: the order of the calls, the
// class contexts, and a link object without IPersistFile.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "foundation/KxShellLink.h"

namespace {

struct LinkFields {
    std::wstring target, workingFolder, description, iconFile;
    int iconIndex = -1;
    bool operator==(const LinkFields& other) const {
        return target == other.target && workingFolder == other.workingFolder &&
               description == other.description && iconFile == other.iconFile &&
               iconIndex == other.iconIndex;
    }
};

std::ostream& operator<<(std::ostream& out, const LinkFields& f) {
    auto narrow = [](const std::wstring& s) { return std::string(s.begin(), s.end()); };
    return out << "{" << narrow(f.target) << ", " << narrow(f.workingFolder) << ", "
               << narrow(f.description) << ", " << narrow(f.iconFile) << ", " << f.iconIndex << "}";
}

// Loads the file with a fresh link object of the shell.
LinkFields ReadLink(const std::wstring& path) {
    LinkFields fields;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return fields;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        wchar_t text[MAX_PATH] = {};
        link->GetPath(text, MAX_PATH, nullptr, 0);
        fields.target = text;
        link->GetWorkingDirectory(text, MAX_PATH);
        fields.workingFolder = text;
        link->GetDescription(text, MAX_PATH);
        fields.description = text;
        link->GetIconLocation(text, MAX_PATH, &fields.iconIndex);
        fields.iconFile = text;
    }
    if (file) file->Release();
    link->Release();
    return fields;
}

class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // Wine's link object keeps the target's path in the ANSI code page
        // only, so Chinese goes into the working folder and the description.
        install_ = scratch_.Sub(L"安装");
        CreateDirectoryW(install_.c_str(), nullptr);
        target_ = scratch_.Sub(L"KXApp.exe");
        icon_ = scratch_.Sub(L"kx_shortcut.ico");
        WriteBytes(target_, "MZ");
        WriteBytes(icon_, "icon");
    }
    void TearDown() override { CoUninitialize(); }

    LinkFields Expected(int iconIndex) const {
        return {target_, install_, L"Tavimo 录屏", icon_, iconIndex};
    }

    ScratchFolder scratch_;
    std::wstring install_, target_, icon_;
};

TEST_F(ShellLinkTest, CreateShortcutWritesTheFourPropertiesAndItsResultLine) {
    std::wstring linkPath = scratch_.Sub(L"Tavimo.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(CreateShortcut(target_.c_str(), install_.c_str(), L"Tavimo 录屏", icon_.c_str(),
                             linkPath.c_str()),
              1);
    EXPECT_EQ(out.Take(), "0\r\n");
    EXPECT_EQ(err.Take(), "");
    EXPECT_EQ(ReadLink(linkPath), Expected(0));
}

TEST_F(ShellLinkTest, CreateLinkFileWritesTheIconIndexAndNoLine) {
    std::wstring linkPath = scratch_.Sub(L"pin.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(CreateLinkFile(target_.c_str(), install_.c_str(), L"Tavimo 录屏", icon_.c_str(), 3,
                             linkPath.c_str()),
              1);
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(err.Take(), "");
    EXPECT_EQ(ReadLink(linkPath), Expected(3));
}

TEST_F(ShellLinkTest, ALinkInAMissingFolderFailsAndLeavesNoFile) {
    std::wstring linkPath = scratch_.Sub(L"missing\\Tavimo.lnk");
    StreamCapture out(stdout), err(stderr);
    EXPECT_EQ(
        CreateShortcut(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), linkPath.c_str()),
        0);
    EXPECT_EQ(out.Take(), "0\r\n");  // the creation's line only
    StreamCapture out2(stdout);
    EXPECT_EQ(
        CreateLinkFile(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), 0, linkPath.c_str()),
        0);
    EXPECT_EQ(out2.Take(), "");
    EXPECT_EQ(err.Take(), "");
    EXPECT_FALSE(Exists(scratch_.Sub(L"missing")));
}

// A thread that never initialised COM cannot create the link object.
TEST_F(ShellLinkTest, WithoutComBothWritersFailWithTheirLines) {
    std::wstring linkPath = scratch_.Sub(L"Tavimo.lnk");
    int shortcut = -1, linkFile = -1;
    StreamCapture out(stdout), err(stderr);
    std::thread([&] {
        shortcut = CreateShortcut(target_.c_str(), install_.c_str(), L"d", icon_.c_str(),
                                  linkPath.c_str());
        linkFile = CreateLinkFile(target_.c_str(), install_.c_str(), L"d", icon_.c_str(), 0,
                                  linkPath.c_str());
    }).join();
    EXPECT_EQ(shortcut, 0);
    EXPECT_EQ(linkFile, 0);
    EXPECT_EQ(out.Take(), "800401f0\r\nERRO 1\r\n");
    // "无法创建IShellLink实例！" in code page 936.
    EXPECT_EQ(err.Take(), "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8IShellLink\xCA\xB5\xC0\xFD\xA3\xA1\r\n");
    EXPECT_FALSE(Exists(linkPath));
}

}  // namespace
