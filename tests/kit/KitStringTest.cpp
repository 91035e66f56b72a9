/*
 * Pins down the string class through formatting, slicing, searching, case folding, replacing and
 * null input. The formatting tests check the returned count as well as the text, because the count
 * covers only the characters just written.
 */
#include "kit/base/KitString.h"

#include <gtest/gtest.h>

TEST(KitStringFormat, WideFormatTakesUtf16ForPercentS) {
    CKitString text;
    // 8 + 1 + 2 + 1 = 12 characters; the terminator is not counted.
    EXPECT_EQ(text.Format(L"%s %s ", L"KxReport", L"安装"), 12);
    EXPECT_EQ(text, L"KxReport 安装 ");
}

TEST(KitStringFormat, NumbersFollowTheCLocale) {
    struct Case {
        const wchar_t* format;
        double value;
        const wchar_t* expected;
    };
    // 99.95 rounds up to 100.0 at one decimal, and the last value is 2 to the power of 34, which a
    // double holds exactly.
    const Case cases[] = {
        {L"%.2f KB", 0.5, L"0.50 KB"},
        {L"%.1f%%", 99.95, L"100.0%"},
        {L"%.02fGB", 17179869184.0, L"17179869184.00GB"},
    };
    for (const Case& c : cases) {
        CKitString text;
        text.Format(c.format, c.value);
        EXPECT_EQ(text, c.expected) << c.format;
    }
    CKitString hex;
    hex.Format(L"{%08X-%04X}", 0xABCDEF01u, 0x12u);
    EXPECT_EQ(hex, L"{ABCDEF01-0012}");
}

TEST(KitStringFormat, LongResultIsNotCut) {
    const std::wstring long_text(5000, L'x');
    CKitString text;
    // 5000 characters and two brackets.
    EXPECT_EQ(text.Format(L"[%s]", long_text.c_str()), 5002);
    EXPECT_EQ(text.Str(), L"[" + long_text + L"]");
}

TEST(KitStringFormat, AppendFormatKeepsWhatWasThere) {
    CKitString text(L"a");
    // Returns the 4 characters added, "1-22", not the new length of 5.
    EXPECT_EQ(text.AppendFormat(L"%d-%d", 1, 22), 4);
    EXPECT_EQ(text, L"a1-22");
}

TEST(KitString, SlicesAndSearches) {
    const CKitString path(L"C:\\setup\\installer.exe");
    // The index counts from 0, so Left(8) ends before the last backslash and Mid(9) starts after
    // it.
    EXPECT_EQ(path.ReverseFind(L'\\'), 8);
    EXPECT_EQ(path.Left(8), L"C:\\setup");
    EXPECT_EQ(path.Mid(9), L"installer.exe");
    EXPECT_EQ(path.Right(3), L"exe");
    // A count or start past the end is cut to the text's length.
    EXPECT_EQ(path.Left(100), path);
    EXPECT_EQ(path.Mid(100), L"");
    EXPECT_EQ(path.Find(L"setup"), 3);
    EXPECT_EQ(path.Find(L'/'), -1);
}

TEST(KitString, CaseIsIgnoredForAsciiOnly) {
    EXPECT_EQ(CKitString(L"Install0").CompareNoCase(L"INSTALL0"), 0);
    EXPECT_NE(CKitString(L"ä").CompareNoCase(L"Ä"), 0);
    CKitString text(L"Btn_Install.PNG");
    text.MakeLower();
    EXPECT_EQ(text, L"btn_install.png");
}

TEST(KitString, ReplaceDoesNotRescanInsertedText) {
    CKitString text(L"a\\b\\c");
    // Returns the number of replacements. If the inserted backslashes were searched again, the
    // loop would not end.
    EXPECT_EQ(text.Replace(L"\\", L"\\\\"), 2);
    EXPECT_EQ(text, L"a\\\\b\\\\c");
}

TEST(KitString, NullTextIsEmpty) {
    CKitString text(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(text.IsEmpty());
    text += static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(text.GetLength(), 0);
}
