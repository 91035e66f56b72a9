/*
 * Checks the conversions between ANSI, UTF-8 and wide text, the choice of a network adapter's
 * address, the GUID texts and the two size formatters. The cases share no state and can run in any
 * order. For the adapter choice, Adapter builds single records and Select links them into a list
 * as the system would, so the rules can be tested without real hardware; one further case reads
 * the machine's own list and checks only what holds everywhere. Results that depend on the ANSI
 * code page are derived from the active one.
 */
#include "foundation/KxText.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(KxTextTest, EmptySourcesGiveEmptyResults) {
    EXPECT_EQ(AnsiToWide(""), L"");
    EXPECT_EQ(Utf8ToWide(""), L"");
    EXPECT_EQ(WideToAnsi(L""), "");
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(AnsiToUtf8(""), "");
    EXPECT_EQ(Utf8ToAnsi(""), "");
}

// The explicit length 5 keeps the zero and the "cd" behind it in the source string. Without it the
// constructor itself would stop at the zero and the case would prove nothing.
TEST(KxTextTest, ConversionsStopAtAnEmbeddedZero) {
    EXPECT_EQ(AnsiToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(WideToAnsi(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(WideToUtf8(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(AnsiToUtf8(std::string("ab\0cd", 5)), "ab");
}

TEST(KxTextTest, AsciiPassesUnchanged) {
    const std::string ascii = "Tavimo setup 1.0 (kx.zip)";
    EXPECT_EQ(AnsiToUtf8(ascii), ascii);
    EXPECT_EQ(Utf8ToAnsi(ascii), ascii);
    EXPECT_EQ(AnsiToWide(ascii), L"Tavimo setup 1.0 (kx.zip)");
}

TEST(KxTextTest, Utf8KeepsEveryCharacter) {
    // Covers three-byte characters and one beyond U+FFFF, which takes a surrogate pair in wide
    // text and four bytes in UTF-8: 7 wide units against 15 bytes.
    const std::wstring wide = L"\u5b89\u88c5 \u0e01 \U0001F600";
    const std::string utf8 = "\xE5\xAE\x89\xE8\xA3\x85 \xE0\xB8\x81 \xF0\x9F\x98\x80";
    EXPECT_EQ(WideToUtf8(wide), utf8);
    EXPECT_EQ(Utf8ToWide(utf8), wide);
}

TEST(KxTextTest, FaultySequencesBecomeReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The same holds for the split literals below.
    EXPECT_EQ(Utf8ToWide("a\xFF"
                         "b"),
              L"a\uFFFDb");
    EXPECT_EQ(WideToUtf8(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(KxTextTest, AnsiGetsTheDefaultCharacterForWhatItLacks) {
    ASSERT_NE(GetACP(), 874u) << "the Thai code page has the test character";
    CPINFO info = {};
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    // Taken from the code page itself, since the default character is not the same in each one.
    const std::string fallback(reinterpret_cast<const char*>(info.DefaultChar));
    EXPECT_EQ(WideToAnsi(L"a\u0e01b"), "a" + fallback + "b");
    EXPECT_EQ(Utf8ToAnsi("a\xE0\xB8\x81"
                         "b"),
              "a" + fallback + "b");
}

// An adapter record of the system's list, linked by the test.
IP_ADAPTER_INFO Adapter(UINT type, const char* description, BYTE last, UINT length = 6) {
    // Zeroing leaves Next null, which ends the list at the last record, and keeps the description
    // terminated, as strncpy leaves the final byte alone. Eight address bytes are always stored;
    // the length says how many count. The variable byte is the sixth, so it shows in a six-byte
    // address.
    IP_ADAPTER_INFO adapter = {};
    adapter.Type = type;
    std::strncpy(adapter.Description, description, sizeof adapter.Description - 1);
    adapter.AddressLength = length;
    const BYTE address[] = {0x00, 0x1a, 0x2B, 0xc4, 0xD5, last, 0x77, 0x88};
    std::memcpy(adapter.Address, address, sizeof address);
    return adapter;
}

struct Selection {
    bool found;
    std::string wired, wireless, bluetooth;
};

Selection Select(std::vector<IP_ADAPTER_INFO> adapters) {
    // The pointers are set in this function's own copy of the vector, whose elements no longer
    // move. Selection keeps only strings, so nothing points into the copy after the return.
    for (std::size_t i = 0; i + 1 < adapters.size(); ++i) adapters[i].Next = &adapters[i + 1];
    Selection s{false, "", "", ""};
    s.found = SelectMacAddresses(adapters.empty() ? nullptr : adapters.data(), s.wired, s.wireless,
                                 s.bluetooth);
    return s;
}

const UINT kWireless = 71;  // IF_TYPE_IEEE80211

TEST(KxTextTest, FirstWiredEthernetAdapterIsSelected) {
    // Loopback and wireless drop out by type, the Bluetooth adapter by its description and
    // Firewire by its 8-byte address. Intel is the first left, and Realtek no longer changes the
    // result. Last byte 0x0f must appear as "0F", padded and in upper case.
    const Selection s = Select({
        Adapter(MIB_IF_TYPE_LOOPBACK, "Loopback", 0x01),
        Adapter(MIB_IF_TYPE_ETHERNET, "Bluetooth Device (Personal Area Network)", 0x02),
        Adapter(kWireless, "Wireless LAN", 0x03),
        Adapter(MIB_IF_TYPE_ETHERNET, "Firewire", 0x04, 8),
        Adapter(MIB_IF_TYPE_ETHERNET, "Intel Ethernet", 0x0f),
        Adapter(MIB_IF_TYPE_ETHERNET, "Realtek Ethernet", 0x10),
    });
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.wired, "00-1A-2B-C4-D5-0F");
    EXPECT_EQ(s.wireless, "");
    EXPECT_EQ(s.bluetooth, "");
}

TEST(KxTextTest, AdaptersThatDoNotQualifyGiveNothing) {
    const std::vector<std::vector<IP_ADAPTER_INFO>> lists = {
        {},
        {Adapter(kWireless, "Wireless LAN", 0x03), Adapter(kWireless, "Wi-Fi 2", 0x04)},
        {Adapter(MIB_IF_TYPE_ETHERNET, "Bluetooth PAN", 0x02)},
    };
    for (const auto& list : lists) {
        const Selection s = Select(list);
        EXPECT_FALSE(s.found);
        EXPECT_EQ(s.wired + s.wireless + s.bluetooth, "");
    }
    // The Bluetooth test is case-sensitive.
    EXPECT_TRUE(Select({Adapter(MIB_IF_TYPE_ETHERNET, "bluetooth-like", 0x05)}).found);
}

TEST(KxTextTest, SystemAdapterListGivesAWiredAddressOrNothing) {
    // The old texts show that the outputs are cleared even on failure: a leftover "old" would make
    // wired non-empty while found is false.
    std::string wired = "old", wireless = "old", bluetooth = "old";
    const bool found = GetMacAddresses(wired, wireless, bluetooth);
    EXPECT_EQ(found, !wired.empty());
    if (found) {
        EXPECT_TRUE(std::regex_match(wired, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << wired;
    }
    EXPECT_EQ(wireless, "");
    EXPECT_EQ(bluetooth, "");
}

TEST(KxTextTest, GuidTextsHaveTheirForms) {
    const CKitString braced = CreateGuidText(true);
    const CKitString bare = CreateGuidText(false);
    const std::string b(braced.Str().begin(), braced.Str().end());
    const std::string p(bare.Str().begin(), bare.Str().end());
    EXPECT_TRUE(std::regex_match(
        b, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << b;
    EXPECT_TRUE(std::regex_match(p, std::regex("[0-9A-F]{32}"))) << p;
    // Each call must make a new GUID, so a second text may not equal the first.
    EXPECT_NE(CreateGuidText(true), braced);
    EXPECT_NE(CreateGuidText(false), bare);

    // The braced text is the registry form of the GUID it names.
    GUID guid;
    ASSERT_EQ(CLSIDFromString(braced.GetData(), &guid), S_OK);
    wchar_t again[40] = {};
    // 39 counts the 38 characters of the braced form and the terminating zero.
    ASSERT_EQ(StringFromGUID2(guid, again, 40), 39);
    EXPECT_EQ(braced, again);
}

// A unit is used only above its threshold: 1048576 bytes are still "1024.00 KB", one more gives
// "1.00 MB". Negative sizes stay in KB. The last case is about 1.0059 GB and rounds up to 1.01.
TEST(KxTextTest, FormatSizeFallsToTheSmallerUnitAtAThreshold) {
    const struct {
        double bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L"0.00 KB"},
        {512, L"0.50 KB"},
        {-2048, L"-2.00 KB"},
        {1048576.0, L"1024.00 KB"},
        {1048577.0, L"1.00 MB"},
        {1073741824.0, L"1024.00 MB"},
        {1073741825.0, L"1.00 GB"},
        {1.5 * 1073741824.0, L"1.50 GB"},
        {1073741824.0 + 6 * 1048576.0 - 1, L"1.01 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

// Here the threshold itself already takes the larger unit, and no space precedes it. The last but
// one case, one byte short of 1030 MB, counts as 1029 whole MB: 1029 / 1024 is about 1.0049, so
// "1.00GB" where FormatSize gives 1.01.
TEST(KxTextTest, FormatByteCountIncludesTheThresholdAndTruncates) {
    const struct {
        unsigned long long bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L"0.00KB"},
        {1023, L"1.00KB"},
        {(1ULL << 20) - 1, L"1024.00KB"},
        {1ULL << 20, L"1.00MB"},
        {(1ULL << 30) - 1, L"1024.00MB"},
        {1ULL << 30, L"1.00GB"},
        {(1ULL << 30) + 6 * (1ULL << 20) - 1, L"1.00GB"},
        {~0ULL, L"17179869184.00GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatByteCount(c.bytes), c.text) << c.bytes;
}

}  // namespace
