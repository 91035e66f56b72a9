/*
 * Prepares the kit once for the whole test executable and gives the suites their shared helpers. A
 * global environment, registered while the program's statics are initialised, starts GDI+ and then
 * hands the embedded skin to the kit before the first test runs. The path helpers build on one
 * another, from the resources folder to the build tree. File and resource bytes come back as plain
 * vectors that the tests can compare directly, empty when there is nothing to read. The table at
 * the end is the common list of the skin's images.
 */
#include "SkinTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "resources/KxResourceIds.h"
#include "SkinScene.h"
#include "kit/render/GdiplusSession.h"
#include "support/Fixtures.h"

namespace {

class SkinSession : public ::testing::Environment {
public:
    void SetUp() override {
        // Started before the skin is handed over and held in a member, so that GDI+ stays up while
        // the tests decode and paint images.
        gdiplus_ = std::make_unique<CGdiplusSession>();
        // After a fatal failure here googletest does not run the tests, so they do not each fail
        // for the same cause.
        ASSERT_TRUE(UseEmbeddedSkin());
    }
    void TearDown() override { gdiplus_.reset(); }

private:
    std::unique_ptr<CGdiplusSession> gdiplus_;
};

// The initialiser runs before main, early enough for googletest to know the environment.
// googletest takes ownership of the object, so it must not be deleted here.
const auto* const kSession = ::testing::AddGlobalTestEnvironment(new SkinSession);

}  // namespace

CKitString BuildPath(const wchar_t* relative) {
    return CKitString(BuildTreePath(relative));
}

CKitString BuiltSkinPath(const wchar_t* relative) {
    return BuildPath(CKitString(L"resources\\") + relative);
}

CKitString SourcePath(const wchar_t* relative) {
    return CKitString(SourceTreePath(relative));
}

std::vector<unsigned char> ReadWholeFile(const CKitString& path) {
    // Binary mode keeps CR LF pairs as they are, which the byte comparisons and the line-end test
    // need. A file that cannot be opened gives an empty vector and no error.
    std::ifstream file(path.GetData(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

std::vector<unsigned char> EmbeddedSkinBytes() {
    const HMODULE module = GetModuleHandleW(nullptr);
    // The type comes before the name here, the other way round from FindResourceW. The language is
    // made from primary 4 and sublanguage 2: 2 * 1024 + 4 = 2052.
    const HRSRC found = FindResourceExW(module, L"KXZIPRES", MAKEINTRESOURCEW(KX_IDR_SKIN_ZIP),
                                        MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (loaded == nullptr) return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(loaded));
    // Copied, so callers own the bytes and need not keep track of the module's memory.
    return std::vector<unsigned char>(data, data + SizeofResource(module, found));
}

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b) {
    if (rc.left == l && rc.top == t && rc.right == r && rc.bottom == b)
        return ::testing::AssertionSuccess();
    // Carries the actual edges into the test's message, in the order left, top, right, bottom.
    return ::testing::AssertionFailure()
           << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

// The archive test takes these rows as the exact set of images, so adding, removing or resizing
// one in the skin needs the same change here.
const SkinImage kSkinImages[] = {
    {L"table_bg_install_01.png", 700, 420},
    {L"table_bg_install_02.png", 700, 420},
    {L"table_bg_install_03.png", 700, 420},
    {L"table_bg_install_04.png", 700, 420},
    {L"icon_public_hide.png", 24, 24},
    {L"icon_public_hide_hover.png", 24, 24},
    {L"icon_public_hide_press.png", 24, 24},
    {L"icon_public_close.png", 24, 24},
    {L"icon_public_close_hover.png", 24, 24},
    {L"icon_public_close_press.png", 24, 24},
    {L"btn_install.png", 208, 44},
    {L"btn_install_hover.png", 208, 44},
    {L"btn_unchecked.png", 18, 18},
    {L"btn_select.png", 18, 18},
    {L"btn_return.png", 24, 24},
    {L"btn_return_hover.png", 24, 24},
    {L"btn_return_press.png", 24, 24},
    {L"table_bg_Installation_path.png", 520, 40},
    {L"btn_modify.png", 60, 32},
    {L"btn_modify_hover.png", 60, 32},
    {L"btn_modify_press.png", 60, 32},
    {L"table_bg_progress_bar.png", 103, 14},
    {L"table_progress_bar.png", 103, 14},
    {L"btn_experience.png", 208, 44},
    {L"btn_experience_hover.png", 208, 44},
    {L"btn_experience_press.png", 208, 44},
};
// Computed here because the header declares the array without a length, so other files cannot
// apply sizeof to it. The extern declarations in the header make both constants visible outside
// this file.
const std::size_t kSkinImageCount = sizeof(kSkinImages) / sizeof(kSkinImages[0]);
