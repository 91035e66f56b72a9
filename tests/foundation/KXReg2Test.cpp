/*
 * Exercises the registry wrapper on the current user's real registry, inside one branch that is
 * deleted before and after each test. What the class writes is read back with direct system calls,
 * and unusual values are planted the same way, so a mistake shared by its setters and getters
 * cannot hide itself. Output variables are often filled beforehand, which shows whether a failed
 * query leaves them alone.
 */
#include "foundation/KXReg2.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/ScopedHandle.h"
#include "support/Files.h"

namespace {

// The whole tree under this name is deleted, so it must not be shared with real settings.
const wchar_t kTestRoot[] = L"Software\\KxRegTest";

class KXReg2Test : public testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted run may have left, so that Create really has to make the
        // parents.
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
        path_ = std::wstring(kTestRoot) + L"\\outer\\inner";
        ASSERT_EQ(key_.Create(HKEY_CURRENT_USER, path_.c_str(), KEY_ALL_ACCESS), ERROR_SUCCESS);
    }
    void TearDown() override {
        // Closed before the deletion, because Windows keeps a deleted key until its last handle is
        // closed.
        key_.Close();
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    }

    // The value as Windows holds it, read past the class under test.
    struct Stored {
        // Holds the error of the open or of the query, whichever failed first; bytes is then of no
        // use unless this is ERROR_SUCCESS.
        LONG status;
        DWORD type;
        std::string bytes;
    };
    Stored Read(const wchar_t* name) const {
        Stored stored{0, 0, std::string(4096, '\0')};
        CScopedKey key;
        stored.status = RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, key.Receive());
        if (stored.status != ERROR_SUCCESS) return stored;
        // Goes in as the room in the buffer and comes back as the length of the value, to which
        // bytes is then cut.
        DWORD size = static_cast<DWORD>(stored.bytes.size());
        stored.status = RegQueryValueExW(key.Get(), name, nullptr, &stored.type,
                                         reinterpret_cast<BYTE*>(&stored.bytes[0]), &size);
        stored.bytes.resize(stored.status == ERROR_SUCCESS ? size : 0);
        return stored;
    }
    // Plants a value with any type and length, including ones that SetString and SetDword would
    // not produce.
    void Store(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path_.c_str(), name, type, data, size),
                  ERROR_SUCCESS);
    }

    std::wstring path_;
    KXReg2 key_;
};

// The count includes the terminator when one is expected: the empty text with 1 unit gives two
// zero bytes.
std::string Bytes(const wchar_t* text, std::size_t units) {
    return std::string(reinterpret_cast<const char*>(text), units * sizeof(wchar_t));
}

// Neither "outer" nor "inner" exists when SetUp calls Create, so one call has to make both levels.
TEST_F(KXReg2Test, CreateMakesMissingParentsAndKeepsThePath) {
    EXPECT_NE(key_.GetHandle(), nullptr);
    EXPECT_EQ(key_.GetSubKeyPath().Str(), path_);
    // The temporary lives until the end of the full statement and then closes the parent's handle.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kTestRoot) + L"\\outer").c_str(), 0,
                            KEY_READ, CScopedKey().Receive()),
              ERROR_SUCCESS);

    key_.Close();  // an existing key is opened again
    EXPECT_EQ(key_.Create(HKEY_CURRENT_USER, path_.c_str(), KEY_READ), ERROR_SUCCESS);
}

TEST_F(KXReg2Test, FailedCreateKeepsThePathButNoKey) {
    KXReg2 other;
    // An invalid root makes the system call fail, yet the path is still kept for the caller to
    // read.
    EXPECT_EQ(other.Create(reinterpret_cast<HKEY>(0x1234), L"Software\\Nowhere", KEY_ALL_ACCESS),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(other.GetHandle(), nullptr);
    EXPECT_EQ(other.GetSubKeyPath().Str(), L"Software\\Nowhere");
}

TEST_F(KXReg2Test, SetStringStoresTheTextWithItsTerminator) {
    EXPECT_EQ(key_.SetString(L"empty", L""), ERROR_SUCCESS);
    EXPECT_EQ(key_.SetString(L"three", L"abc"), ERROR_SUCCESS);
    const Stored empty = Read(L"empty"), three = Read(L"three");
    EXPECT_EQ(empty.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(empty.bytes, Bytes(L"", 1));
    EXPECT_EQ(three.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(three.bytes, Bytes(L"abc", 4));  // 8 bytes
    // A null text is refused before anything is stored, as the missing value on the next line
    // shows.
    EXPECT_EQ(key_.SetString(L"null", nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Read(L"null").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(KXReg2Test, SetDwordAndSetBinaryStoreTheirBytes) {
    EXPECT_EQ(key_.SetDword(L"number", 0x01020304), ERROR_SUCCESS);
    // Zeros at the start and end show that the given size decides the length, not a terminator.
    const unsigned char blob[] = {0, 1, 2, 0xFF, 0};
    EXPECT_EQ(key_.SetBinary(L"blob", blob, sizeof blob), ERROR_SUCCESS);
    const Stored number = Read(L"number"), stored = Read(L"blob");
    EXPECT_EQ(number.type, static_cast<DWORD>(REG_DWORD));
    // The lowest byte comes first, so 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(number.bytes, std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored.bytes, std::string(reinterpret_cast<const char*>(blob), sizeof blob));
}

TEST_F(KXReg2Test, QueryStringReadsBackWhatSetStringWrote) {
    const wchar_t* texts[] = {L"", L"C:\\Program Files (x86)\\kx", L"\u5b89\u88c5"};
    for (const wchar_t* text : texts) {
        ASSERT_EQ(key_.SetString(L"text", text), ERROR_SUCCESS);
        KXReg2 reader;
        ASSERT_EQ(reader.Create(HKEY_CURRENT_USER, path_.c_str(), KEY_READ), ERROR_SUCCESS);
        // Text present beforehand shows that reading an empty value really replaces it.
        CKitString read = L"before";
        EXPECT_EQ(reader.QueryString(L"text", read), ERROR_SUCCESS);
        EXPECT_EQ(read, text);
    }
}

TEST_F(KXReg2Test, QueryStringHoldsAtMost512Bytes) {
    // With the terminator, 255 characters take 256 * 2 = 512 bytes and just fit; 256 characters
    // take 514 and do not.
    const std::wstring fits(255, L'f'), tooLong(256, L'x');
    key_.SetString(L"fits", fits.c_str());
    key_.SetString(L"long", tooLong.c_str());
    CKitString read = L"kept";
    EXPECT_EQ(key_.QueryString(L"long", read), ERROR_MORE_DATA);
    EXPECT_EQ(read, L"kept");
    EXPECT_EQ(key_.QueryString(L"fits", read), ERROR_SUCCESS);
    EXPECT_EQ(read.Str(), fits);
    EXPECT_EQ(key_.QueryString(L"missing", read), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(read.Str(), fits);
}

TEST_F(KXReg2Test, QueryStringStopsAtTheFirstNulOrTheEndOfTheData) {
    // Six bytes are the three letters without a terminator, so the reader has to stop by the
    // length of the data.
    Store(L"unterminated", REG_BINARY, L"abc", 6);
    // Twelve bytes are six units: two letters, a zero, two more letters and the final zero. Only
    // the part before the first zero is returned.
    Store(L"embedded", REG_SZ, L"ab\0cd", 12);
    Store(L"odd", REG_BINARY, L"xy", 3);  // half a unit at the end is dropped
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } cases[] = {{L"unterminated", L"abc"}, {L"embedded", L"ab"}, {L"odd", L"x"}};
    for (const auto& c : cases) {
        CKitString read;
        EXPECT_EQ(key_.QueryString(c.name, read), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(read, c.text) << c.name;
    }
}

// A value that is too long or missing leaves the output at 7, while a shorter one is widened.
TEST_F(KXReg2Test, QueryDwordTakesValuesOfAtMostFourBytes) {
    const unsigned long long eight = 0x1122334455667788ULL;
    const unsigned short two = 0xBEEF;
    key_.SetDword(L"four", 0xCAFEF00D);
    Store(L"eight", REG_QWORD, &eight, sizeof eight);
    Store(L"two", REG_BINARY, &two, sizeof two);
    DWORD value = 7;
    EXPECT_EQ(key_.QueryDword(L"eight", value), ERROR_MORE_DATA);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(key_.QueryDword(L"missing", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(key_.QueryDword(L"four", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 0xCAFEF00Du);
    // The variable still holds 0xCAFEF00D here. Overwriting only its two low bytes would give
    // 0xCAFEBEEF, so the expected 0xBEEF proves that the upper half is cleared.
    EXPECT_EQ(key_.QueryDword(L"two", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 0xBEEFu) << "upper bytes are zero";
}

TEST_F(KXReg2Test, QueryBinaryReportsTheBytes) {
    const char blob[] = "0123456789";
    // Ten leaves out the terminator of the literal.
    key_.SetBinary(L"blob", blob, 10);
    char buffer[16] = {};
    // The size works both ways: 16 bytes of room go in and 10 bytes used come out. With room for 4
    // the call fails but still reports 10.
    DWORD size = sizeof buffer;
    EXPECT_EQ(key_.QueryBinary(L"blob", buffer, size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(buffer, size), "0123456789");
    size = 4;
    EXPECT_EQ(key_.QueryBinary(L"blob", buffer, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u) << "the size needed";
}

TEST_F(KXReg2Test, DeleteValueRemovesItOnce) {
    key_.SetDword(L"gone", 1);
    EXPECT_EQ(key_.DeleteValue(L"gone"), ERROR_SUCCESS);
    EXPECT_EQ(Read(L"gone").status, ERROR_FILE_NOT_FOUND);
    // The second deletion reports the missing value instead of passing as a success.
    EXPECT_EQ(key_.DeleteValue(L"gone"), ERROR_FILE_NOT_FOUND);
}

// The key from Open can write and delete but not read, so a caller that needs a query has to use
// Create with read access.
TEST_F(KXReg2Test, OpenGivesAKeyForSettingAndDeletingOnly) {
    KXReg2 opened;
    ASSERT_EQ(opened.Open(HKEY_CURRENT_USER, path_.c_str()), ERROR_SUCCESS);
    EXPECT_TRUE(opened.GetSubKeyPath().IsEmpty()) << "Open keeps no path";
    EXPECT_EQ(opened.SetString(L"set", L"by open"), ERROR_SUCCESS);
    // Seven characters and the terminator make eight units.
    EXPECT_EQ(Read(L"set").bytes, Bytes(L"by open", 8));
    CKitString read = L"kept";
    EXPECT_EQ(opened.QueryString(L"set", read), ERROR_ACCESS_DENIED);
    EXPECT_EQ(read, L"kept");
    EXPECT_EQ(opened.DeleteValue(L"set"), ERROR_SUCCESS);
}

TEST_F(KXReg2Test, OpenOfAMissingKeyLeavesTheObjectClosed) {
    KXReg2 opened;
    EXPECT_EQ(opened.Open(HKEY_CURRENT_USER, L"Software\\KxRegTest\\missing"),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(opened.GetHandle(), nullptr);
}

// With no key open, the calls return the system's invalid handle error and the output variables
// keep their contents.
TEST_F(KXReg2Test, MembersWithoutAKeyReportTheSystemsError) {
    KXReg2 closed;
    DWORD value = 3;
    CKitString text = L"kept";
    EXPECT_EQ(closed.SetString(L"x", L"y"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.SetDword(L"x", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.QueryDword(L"x", value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.QueryString(L"x", text), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.DeleteValue(L"x"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(text, L"kept");
}

TEST_F(KXReg2Test, CloseClosesTheKeyOnce) {
    // Kept because the object forgets its handle on Close; closing this copy again must then fail.
    // Nothing is opened in between, so the number cannot have been given to another key.
    const HKEY handle = key_.GetHandle();
    key_.Close();
    EXPECT_EQ(key_.GetHandle(), nullptr);
    EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE) << "the key was closed";
    key_.Close();  // again: nothing happens, and the destructor closes nothing more
    EXPECT_EQ(key_.GetHandle(), nullptr);
}

TEST(IsWow64Test, AnswersWhetherThePrefixIs64Bit) {
    // Only a 64-bit Windows has the 32-bit system folder.
    const bool has32BitSystemFolder = IsFolder(L"C:\\windows\\syswow64");
    // IsWow64 returns a BOOL, in which any nonzero value means true, so it is turned into a bool
    // before the comparison.
    EXPECT_EQ(IsWow64() != FALSE, has32BitSystemFolder);
}

}  // namespace
