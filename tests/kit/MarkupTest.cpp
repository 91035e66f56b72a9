/*
 * Feeds literal markup text to the parser and checks the element tree, or the error and its line,
 * that comes out. Text goes through one helper into Load; on success a test walks the tree from
 * GetRoot, on failure it reads GetLastError and GetErrorLine. The last tests probe the limits on
 * input size and nesting depth with generated text.
 */
#include "kit/markup/Markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Parse(CMarkup& markup, const std::string& text) {
    return markup.Load(text.data(), text.size());
}

}  // namespace

TEST(Markup, ReadsDeclarationBomCommentsAndNestedElements) {
    CMarkup markup;
    ASSERT_TRUE(
        Parse(markup,
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!-- skin -->\r\n"
              "<Window size=\"700,420\">\r\n"
              "  <Font id=\"3\" name=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\"/>\r\n"
              "  <VerticalLayout><Button text=\"a\" /><!-- x --></VerticalLayout>\r\n"
              "</Window>\r\n<!-- end -->"))
        << std::string(markup.GetLastError().begin(), markup.GetLastError().end());
    const MarkupElement& root = markup.GetRoot();
    EXPECT_EQ(root.name, L"Window");
    EXPECT_EQ(root.line, 3);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(*root.children[0].FindAttribute(L"NAME"), L"微软雅黑");
    EXPECT_EQ(root.children[1].line, 5);
    // The comment beside the button leaves no node in the tree.
    ASSERT_EQ(root.children[1].children.size(), 1u);
    EXPECT_EQ(root.children[1].children[0].name, L"Button");
}

TEST(Markup, DecodesEntitiesAndKeepsAttributeOrder) {
    CMarkup markup;
    ASSERT_TRUE(Parse(markup,
                      "<Default value=\"a=&quot;1&quot; &amp;&lt;&gt;&apos; &#x4E2D;&#65;\" "
                      "name=\"x\" Name=\"y\"/>"));
    const MarkupElement& root = markup.GetRoot();
    ASSERT_EQ(root.attributes.size(), 3u);
    // Hexadecimal 4E2D and decimal 65 are code points: 中 and A.
    EXPECT_EQ(root.attributes[0].value, L"a=\"1\" &<>' 中A");
    EXPECT_EQ(root.attributes[1].name, L"name");
    EXPECT_EQ(*root.FindAttribute(L"NAME"), L"x");  // the first of equal names
}

TEST(Markup, EndTagMatchesWithoutRegardToCase) {
    CMarkup markup;
    EXPECT_TRUE(Parse(markup, "<window><button></BUTTON></WINDOW>"));
}

TEST(Markup, BadMarkupGivesAnErrorWithItsLine) {
    const struct {
        const char* text;
        // The line where the parser gives up: 3 for the stray end tag, not the 2 of the element it
        // fails to close.
        int line;
    } cases[] = {
        {"<Window>\n<Button>\n</Window>", 3},  // end tag does not match
        {"<Window a='1'/>", 1},                // single quotes
        {"<Window a=\"1/>", 1},                // unterminated value
        {"<Window>\n\n<!-- open", 3},          // unterminated comment
        {"<Window a=\"&nbsp;\"/>", 1},         // unknown entity
        {"<Window a=\"\xC3\x28\"/>", 1},       // invalid UTF-8
        {"<Window/>\n<Other/>", 2},            // second root
        {"  \n just text", 2},                 // no element
        {"<Window>\n<Button>", 2},             // unclosed element
        {"<Window><![CDATA[x]]></Window>", 1},
    };
    for (const auto& c : cases) {
        CMarkup markup;
        EXPECT_FALSE(Parse(markup, c.text)) << c.text;
        EXPECT_EQ(markup.GetErrorLine(), c.line) << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(markup.GetLastError().rfind(L"line " + std::to_wstring(c.line) + L": ", 0), 0u)
            << c.text;
        EXPECT_TRUE(markup.GetRoot().name.empty());
    }
}

TEST(Markup, SizeBoundsAreOneTo4MiB) {
    CMarkup markup;
    EXPECT_FALSE(markup.Load("", 0));
    // The markup around the value takes 9 bytes, which makes kMaxSize - 1 in all; the resize adds
    // one blank to reach the limit exactly.
    std::string longest = "<W a=\"" + std::string(CMarkup::kMaxSize - 10, 'x') + "\"/>";
    longest.resize(CMarkup::kMaxSize, ' ');
    EXPECT_TRUE(Parse(markup, longest));
    longest += ' ';
    EXPECT_FALSE(Parse(markup, longest));
}

TEST(Markup, DeepNestingIsRefused) {
    std::string text;
    // The inclusive bound writes kMaxDepth + 1 opening tags.
    for (int i = 0; i <= CMarkup::kMaxDepth; ++i) text += "<a>";
    CMarkup markup;
    EXPECT_FALSE(Parse(markup, text));
}
