/*
 * Parses markup bytes in one forward pass into a tree of elements, with names and values as wide
 * text. CMarkup::Load checks the size and runs a Parser, whose Document reads the prologue, has
 * Elements build the tree and refuses trailing content. A failure throws a ParseError with the
 * current line; Load catches it, empties the tree and keeps the message. The scanning methods
 * share one read position and one line counter, so their order of calls matters.
 */
#include "kit/markup/Markup.h"

#include <cstdint>

#include "kit/base/AsciiText.h"

namespace {

void AppendCodePoint(std::wstring& out, std::uint32_t cp) {
    // Where wchar_t has two bytes, code points from 0x10000 become a surrogate pair: 0x1F600 less
    // 0x10000 is 0xF600, giving 0xD83D and 0xDE00. Elsewhere one unit holds the whole code point.
    if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (cp >> 10));
        out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<wchar_t>(cp);
    }
}

struct ParseError {
    int line;
    const wchar_t* message;
};

class Parser {
public:
    Parser(const char* data, std::size_t size) : p_(data), end_(data + size) {}

    void Document(MarkupElement& root) {
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
            static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
        SkipSpace();
        if (StartsWith("<?xml")) Declaration();
        SkipMisc();
        if (p_ == end_ || *p_ != '<') Fail(L"expected the root element");
        Elements(root);
        SkipMisc();
        if (p_ != end_) Fail(L"content after the root element");
    }

private:
    [[noreturn]] void Fail(const wchar_t* message) { throw ParseError{line_, message}; }

    // Stops at end_, so it may be asked near the end of the data, which needs no terminating zero.
    bool StartsWith(const char* text) const {
        const char* q = p_;
        for (; *text; ++text, ++q)
            if (q == end_ || *q != *text) return false;
        return true;
    }

    // Keeps line_ right for error messages, so text that may hold a line feed must be passed with
    // this; plain ++p_ is for characters known to be something else. The caller makes sure p_ is
    // not at end_.
    void Advance() {
        if (*p_ == '\n') ++line_;
        ++p_;
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) Advance();
    }

    // Whitespace and comments between elements.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (!StartsWith("<!--")) return;
            Comment();
        }
    }

    void Comment() { SkipPast(4, "-->", L"unterminated comment"); }
    void Declaration() { SkipPast(5, "?>", L"unterminated XML declaration"); }

    // Skips the opening of `openLength` characters and everything up to and past `close`.
    void SkipPast(int openLength, const char* close, const wchar_t* unterminated) {
        // Stepping over the whole opening first keeps its characters from counting towards the
        // close: "<!-->" does not end a comment.
        p_ += openLength;
        while (!StartsWith(close)) {
            if (p_ == end_) Fail(unterminated);
            Advance();
        }
        while (*close++) ++p_;
    }

    static bool IsNameChar(char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are let through as parts of UTF-8 sequences; Decode checks them when
        // Name converts the text.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ':' || c >= 0x80;
    }

    std::wstring Name(const wchar_t* what) {
        const char* start = p_;
        while (p_ != end_ && IsNameChar(*p_)) ++p_;
        if (p_ == start) Fail(what);
        return Decode(start, p_, false);
    }

    // UTF-8 to wide text; entities are decoded in attribute values.
    std::wstring Decode(const char* from, const char* to, bool entities) {
        std::wstring out;
        out.reserve(static_cast<std::size_t>(to - from));
        while (from != to) {
            const unsigned char c = static_cast<unsigned char>(*from);
            if (entities && c == '&') {
                from = Entity(from + 1, to, out);
                continue;
            }
            if (c < 0x80) {
                out += static_cast<wchar_t>(c);
                ++from;
                continue;
            }
            int extra;
            std::uint32_t cp;
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                cp = c & 0x07;
            } else
                Fail(L"invalid UTF-8");
            if (to - from <= extra) Fail(L"invalid UTF-8");
            for (int i = 1; i <= extra; ++i) {
                const unsigned char next = static_cast<unsigned char>(from[i]);
                if ((next & 0xC0) != 0x80) Fail(L"invalid UTF-8");
                // Each continuation byte adds six bits: E2 82 AC builds 0x2, 0x82 and then 0x20AC.
                cp = (cp << 6) | (next & 0x3F);
            }
            // Smallest code point for each number of extra bytes; a lower one is an overlong form,
            // such as C0 80 for 0, and is refused along with surrogates and values above 0x10FFFF.
            static const std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
            if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                Fail(L"invalid UTF-8");
            AppendCodePoint(out, cp);
            from += extra + 1;
        }
        return out;
    }

    // Decodes one entity whose text starts after the '&' and returns the position after its ';'.
    // The search ends at to or after 12 characters, so a stray '&' fails early. The decoded
    // character is not read again: "&amp;lt;" becomes "&lt;".
    const char* Entity(const char* from, const char* to, std::wstring& out) {
        const char* semi = from;
        while (semi != to && *semi != ';' && semi - from < 12) ++semi;
        if (semi == to || *semi != ';') Fail(L"unterminated entity");
        const std::string name(from, semi);
        static const struct {
            const char* name;
            wchar_t ch;
        } kNamed[] = {{"amp", L'&'}, {"lt", L'<'}, {"gt", L'>'}, {"quot", L'"'}, {"apos", L'\''}};
        for (const auto& named : kNamed) {
            if (name == named.name) {
                out += named.ch;
                return semi + 1;
            }
        }
        if (name.size() < 2 || name[0] != '#') Fail(L"unknown entity");
        const bool hex = name[1] == 'x';
        std::uint32_t cp = 0;
        std::size_t i = hex ? 2 : 1;
        if (i == name.size()) Fail(L"bad character reference");
        for (; i < name.size(); ++i) {
            const char d = name[i];
            int digit;
            if (d >= '0' && d <= '9')
                digit = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                digit = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                digit = d - 'A' + 10;
            else
                Fail(L"bad character reference");
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            // Checking after each digit keeps cp small enough that the next multiplication cannot
            // overflow 32 bits. "#x41" gives 4, then 4 * 16 + 1 = 65.
            if (cp > 0x10FFFF) Fail(L"bad character reference");
        }
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) Fail(L"bad character reference");
        AppendCodePoint(out, cp);
        return semi + 1;
    }

    // Reads attributes until '>' or '/', which is left for Elements to judge. Repeated names are
    // kept, and FindAttribute returns the first.
    void Attributes(MarkupElement& element) {
        for (;;) {
            SkipSpace();
            if (p_ == end_) Fail(L"unterminated start tag");
            if (*p_ == '>' || *p_ == '/') return;
            MarkupAttribute attribute;
            attribute.name = Name(L"expected an attribute name");
            SkipSpace();
            if (p_ == end_ || *p_ != '=') Fail(L"expected '=' after the attribute name");
            ++p_;
            SkipSpace();
            if (p_ == end_ || *p_ != '"') Fail(L"expected a value in double quotes");
            ++p_;
            const char* start = p_;
            while (p_ != end_ && *p_ != '"') {
                if (*p_ == '<') Fail(L"'<' in an attribute value");
                Advance();
            }
            if (p_ == end_) Fail(L"unterminated attribute value");
            // The value is decoded only after its closing quote is found, so a decoding error
            // carries the line of that quote.
            attribute.value = Decode(start, p_, true);
            ++p_;
            element.attributes.push_back(std::move(attribute));
        }
    }

    // Reads the root element and everything below it, without recursion.
    void Elements(MarkupElement& root) {
        // Elements whose end tag is still awaited, outermost first. The pointers stay valid
        // because children are only added to the last of them, and the siblings a growing vector
        // may move are already closed.
        std::vector<MarkupElement*> open;
        MarkupElement* element = &root;
        for (;;) {
            // At '<' of a start tag.
            ++p_;
            element->line = line_;
            element->name = Name(L"expected an element name");
            Attributes(*element);
            if (*p_ == '/') {
                ++p_;
                if (p_ == end_ || *p_ != '>') Fail(L"expected '>' after '/'");
                ++p_;
            } else {
                ++p_;
                // An element closed with "/>" never gets here, so it does not count towards the
                // depth limit.
                open.push_back(element);
                if (static_cast<int>(open.size()) > CMarkup::kMaxDepth)
                    Fail(L"elements nested too deeply");
            }
            // Content until the next start tag, closing end tags on the way.
            for (;;) {
                // Empty once the root has been closed, by its end tag or by "/>"; what follows is
                // left to Document.
                if (open.empty()) return;
                while (p_ != end_ && *p_ != '<') {
                    if (*p_ == '&') Fail(L"'&' outside an attribute value");
                    Advance();
                }
                if (p_ == end_) Fail(L"unclosed element");
                if (StartsWith("<!--")) {
                    Comment();
                } else if (StartsWith("</")) {
                    p_ += 2;
                    const std::wstring name = Name(L"expected an element name");
                    SkipSpace();
                    if (p_ == end_ || *p_ != '>') Fail(L"expected '>' in an end tag");
                    ++p_;
                    if (!MarkupNameEquals(open.back()->name, name.c_str()))
                        Fail(L"end tag does not match");
                    open.pop_back();
                } else if (StartsWith("<!") || StartsWith("<?")) {
                    Fail(L"unsupported markup");
                } else {
                    open.back()->children.emplace_back();
                    element = &open.back()->children.back();
                    break;
                }
            }
        }
    }

    const char* p_;
    const char* end_;
    int line_ = 1;
};

}  // namespace

bool MarkupNameEquals(const std::wstring& left, const wchar_t* right) {
    return AsciiEqualsNoCase(left.c_str(), right);
}

const std::wstring* MarkupElement::FindAttribute(const wchar_t* attributeName) const {
    for (const MarkupAttribute& attribute : attributes)
        if (MarkupNameEquals(attribute.name, attributeName)) return &attribute.value;
    return nullptr;
}

bool CMarkup::Load(const char* data, std::size_t size) {
    root_ = MarkupElement();
    error_.clear();
    errorLine_ = 0;
    if (size == 0 || data == nullptr) {
        error_ = L"line 0: the markup is empty";
        return false;
    }
    if (size > kMaxSize) {
        // The number in this text repeats kMaxSize and has to change with it.
        error_ = L"line 0: the markup is longer than 4194304 bytes";
        return false;
    }
    try {
        Parser(data, size).Document(root_);
    } catch (const ParseError& failure) {
        // The parser writes straight into root_, so a failure leaves a partial tree to drop.
        root_ = MarkupElement();
        errorLine_ = failure.line;
        error_ = L"line " + std::to_wstring(failure.line) + L": " + failure.message;
        return false;
    }
    return true;
}
