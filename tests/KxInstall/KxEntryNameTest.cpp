/*
 * Checks the entry-name functions against tables of stored names. Reduction rewrites a name, the
 * target check then accepts or refuses a name under a base folder, and two further functions
 * recognize folder entries and names that mean the destination itself.
 */
#include "KxInstall/KxEntryName.h"

#include <gtest/gtest.h>

TEST(KxEntryName, ReductionKeepsEveryNameBelowTheFolder) {
    struct Case {
        const wchar_t* name;
        const wchar_t* reduced;
    };
    // A final ".." without a separator after it is left in place, as in "a/b/.."; the target check
    // refuses such names. Separators keep the form they had.
    const Case cases[] = {
        {L"C:\\a\\b.txt", L"a\\b.txt"},
        {L"/x/y", L"x/y"},
        {L"a/../b.txt", L"b.txt"},
        {L"../../c.txt", L"c.txt"},
        {L"x/../../d.txt", L"d.txt"},
        {L"..\\e.txt", L"e.txt"},
        {L"\\\\server\\share\\f", L"server\\share\\f"},
        {L"C:/../D:/g", L"g"},
        {L"a/b/..", L"a/b/.."},
        {L"..", L".."},
        {L"a..b/c", L"a..b/c"},
        {L"dir/", L"dir/"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReduceEntryName(c.name), c.reduced) << c.name;
}

TEST(KxEntryName, UnsafeTargetsAreRefused) {
    const CKitString base = L"C:\\dest";
    struct Case {
        const wchar_t* name;
        bool safe;
    };
    // Device names are refused in either case, with an extension or a space before it, and in a
    // deeper component. "com10" and "lpt0" are no devices, and "x.con" has the word only as its
    // extension.
    const Case cases[] = {
        {L"a.txt", true},     {L"dir/sub/", true},     {L"console.txt", true},
        {L"com10.txt", true}, {L"lpt0", true},         {L"x.con", true},
        {L"", false},         {L"a/..", false},        {L"..", false},
        {L"CON", false},      {L"aux.txt", false},     {L"sub/nul.dat", false},
        {L"Com1.log", false}, {L"lpt9", false},        {L"prn .txt", false},
        {L"ab:c.txt", false}, {L"x/s:t/u.txt", false}, {L"a/../../b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsEntryTargetSafe(base, c.name), c.safe) << c.name;
    EXPECT_TRUE(IsEntryTargetSafe(L"C:\\dest\\", L"a.txt"));
    // "C:\dest2" begins with the text "C:\dest", so a bare prefix comparison would accept this.
    EXPECT_FALSE(IsEntryTargetSafe(L"C:\\dest", L"..\\dest2\\a.txt"));
}

TEST(KxEntryName, FolderEntriesAreKnownByTheirNameAlone) {
    struct Case {
        const wchar_t* name;
        bool folder;
        bool destinationItself;  // of the reduced name
    };
    // The folder flag needs a trailing separator in the stored name: "." means the destination yet
    // is no folder entry.
    const Case cases[] = {
        {L"dir/", true, false}, {L"dir\\sub\\", true, false}, {L"dir", false, false},
        {L"./", true, true},    {L"./././", true, true},      {L".", false, true},
        {L"../", true, false},  {L"./a/", true, false},       {L".a/", true, false},
        {L"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFolderEntryName(c.name), c.folder) << c.name;
        EXPECT_EQ(NamesDestinationItself(ReduceEntryName(c.name)), c.destinationItself) << c.name;
    }
}
