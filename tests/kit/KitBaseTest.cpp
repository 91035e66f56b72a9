// The kit's small shared helpers: ASCII folding, separators, code pages, owners.
#include "kit/base/AsciiText.h"
#include "kit/base/CodePage.h"
#include "kit/base/PathText.h"
#include "kit/base/ScopedHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Both sides are folded to lower case before comparing. The last case shows it: "[" is 0x5B, below
// "a" (0x61) but above "A" (0x41), so folding upwards would turn the sign. Null compares like
// empty text.
TEST(KitBaseAscii, FoldsOnlyAsciiLetters) {
    const struct {
        const wchar_t* left;
        const wchar_t* right;
        int sign;
    } cases[] = {
        {L"VerticalLayout", L"verticallayout", 0},
        {L"ä", L"Ä", 1},
        {L"I", L"ı", -1},
        {nullptr, L"", 0},
        {L"a", nullptr, 1},
        {L"[", L"a", -1},
    };
    for (const auto& c : cases) {
        const int result = AsciiCompareNoCase(c.left, c.right);
        // Reduces the result to -1, 0 or 1, so only its sign is checked.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << (c.left ? "left" : "null") << " vs " << (c.right ? "right" : "null");
    }
    EXPECT_TRUE(AsciiEqualsNoCase("Skin/A.PNG", 10, "skin/a.png", 10));
    EXPECT_FALSE(AsciiEqualsNoCase("a", 1, "a\0", 2)) << "the counted length matters";
}

// A closing slash of either kind counts as a separator and nothing is added. An empty path stays
// empty, since a lone backslash would name the drive's root.
TEST(KitBasePath, SeparatorsAndTheClosingBackslash) {
    const struct {
        const wchar_t* path;
        const wchar_t* closed;
    } cases[] = {{L"", L""}, {L"C:\\kx", L"C:\\kx\\"}, {L"C:/kx/", L"C:/kx/"}, {L"kx\\", L"kx\\"}};
    for (const auto& c : cases) {
        std::wstring path = c.path;
        AppendPathSeparator(path);
        EXPECT_EQ(path, c.closed);
    }
    std::wstring mixed = L"a/b\\c";
    UnifyPathSeparators(mixed, L'\\');
    EXPECT_EQ(mixed, L"a\\b\\c");
}

TEST(KitBaseCodePage, RoundTripsTheWholeCountedText) {
    // The length is given because the text holds a zero; in UTF-8 it takes 3 + 3 + 1 + 1 + 1 = 9
    // bytes.
    const std::wstring text(L"安装\0kx", 5);
    const std::string utf8 = WideToCodePage(CP_UTF8, text.data(), text.size());
    EXPECT_EQ(utf8, std::string("\xE5\xAE\x89\xE8\xA3\x85\0kx", 9));
    EXPECT_EQ(CodePageToWide(CP_UTF8, utf8.data(), utf8.size()), text);
    EXPECT_EQ(WideToCodePage(936, L"安装", 2), "\xB0\xB2\xD7\xB0");
    // A byte that is not valid UTF-8 becomes the replacement character and does not fail the
    // conversion.
    EXPECT_EQ(CodePageToWide(CP_UTF8, "\xFF", 1), L"\xFFFD");
    // Null gives empty text even with a count other than zero.
    EXPECT_EQ(WideToCodePage(CP_UTF8, nullptr, 3), "");
}

TEST(KitBaseScopedHandle, ClosesOnceWhateverWayItGoes) {
    const auto open = [] { return ::CreateEventW(nullptr, TRUE, FALSE, nullptr); };
    // Asking for a handle's flags fails once the handle is closed.
    const auto isOpen = [](HANDLE h) {
        DWORD flags = 0;
        return ::GetHandleInformation(h, &flags) != FALSE;
    };
    // Both events are opened before either is closed, so the second cannot be given the first
    // one's value and confuse isOpen(first).
    HANDLE first = open();
    HANDLE second = open();
    {
        CScopedHandle a(first);
        CScopedHandle b(std::move(a));
        EXPECT_FALSE(a.IsValid());
        b = CScopedHandle(second);  // the first goes, the second is held
        EXPECT_FALSE(isOpen(first));
        EXPECT_TRUE(isOpen(second));
    }
    EXPECT_FALSE(isOpen(second));

    HANDLE kept = open();
    {
        CScopedHandle c(kept);
        EXPECT_EQ(c.Release(), kept);
    }
    // After Release the owner's end leaves the handle open, and closing it is the caller's task.
    EXPECT_TRUE(isOpen(kept));
    ::CloseHandle(kept);
    // INVALID_HANDLE_VALUE, which CreateFileW returns on failure, counts as holding nothing.
    EXPECT_FALSE(CScopedHandle(INVALID_HANDLE_VALUE).IsValid());
}

TEST(KitBaseScopedHandle, KeyAndGdiOwners) {
    CScopedKey key;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Receive()),
              ERROR_SUCCESS);
    // The raw value is kept so that a second close can be tried on it after Reset.
    HKEY raw = key.Get();
    key.Reset();
    EXPECT_EQ(::RegCloseKey(raw), ERROR_INVALID_HANDLE) << "the key was closed";

    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    { CScopedGdiObject<HBRUSH> owner(brush); }
    EXPECT_EQ(::GetObjectType(brush), 0u) << "the brush was deleted";
}
