// The skin hand-over in a program that carries no skin resource: the kit is
// left reading the skin files from "installSkin\" beside the program.
#include <gtest/gtest.h>

#include <vector>

#include "KxInstall/KxSkinResource.h"
#include "kit/core/PaintManagerUI.h"
#include "support/Files.h"

TEST(SkinResource, WithoutTheResourceTheFolderBesideTheProgramServes) {
    CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    InitSkinResource();
    const CKitString folder = CPaintManagerUI::GetInstancePath() + L"installSkin\\";
    EXPECT_EQ(CPaintManagerUI::GetResourceType(), UILIB_ZIPRESOURCE);
    EXPECT_EQ(CPaintManagerUI::GetResourcePath(), folder) << "one backslash on each side";

    ::CreateDirectoryW(folder, nullptr);
    WriteBytes(std::wstring(folder.GetData()) + L"KXMainFrame.xml", "<Window />");
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(CPaintManagerUI::LoadResourceFile(L"KXMainFrame.xml", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<Window />");
    RemoveTree(folder.GetData());
}
