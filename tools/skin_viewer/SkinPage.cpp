// skin_page: renders one wizard page in one state through the kit into a PNG,
// as the installer's window shows it: from the skin archive this executable
// embeds exactly as setup.exe does, with the pixels outside the window's
// rounded region left fully transparent, since the window has none there.
// The end-to-end walk holds each screenshot of the wizard against it.
//
// usage: skin_page <output.png> <page> [folder=<text>] [bar=<value>] [progress=<text>]
//   page      a page index (0 agreement .. 3 completion)
//   folder    the install folder that page 1 shows
//   bar       the progress bar's value
//   progress  the text under the bar on page 2
// Texts come as percent-encoded UTF-8 ("%E5%AE%89", "100.0%25"): Wine makes
// the wide command line from the locale's code page, which may not hold them.
// Unnamed states stay as the skin scene prepares them.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "PngFile.h"
#include "SkinScene.h"
#include "kit/base/CodePage.h"
#include "kit/base/ScopedHandle.h"
#include "kit/controls/ProgressUI.h"
#include "kit/core/ControlUI.h"
#include "kit/render/GdiplusSession.h"
#include "kit/window/RoundRegion.h"
#include "resources/KxSkinNames.h"

namespace {

// The value after "<key>=" when the argument starts with it.
const wchar_t* ValueOf(const wchar_t* argument, const wchar_t* key) {
    const size_t length = wcslen(key);
    return wcsncmp(argument, key, length) == 0 && argument[length] == L'=' ? argument + length + 1
                                                                           : nullptr;
}

int HexDigit(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    return -1;
}

// False for a character beyond ASCII: it came through the locale already.
bool PercentDecoded(const wchar_t* text, std::wstring& decoded) {
    std::string utf8;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (*p > 0x7F) return false;
        if (*p == L'%' && HexDigit(p[1]) >= 0 && HexDigit(p[2]) >= 0) {
            utf8 += static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2]));
            p += 2;
        } else {
            utf8 += static_cast<char>(*p);
        }
    }
    decoded = CodePageToWide(CP_UTF8, utf8.data(), utf8.size());
    return true;
}

// Sets a label's text from its percent-encoded form.
bool SetText(CControlUI* label, const wchar_t* encoded) {
    std::wstring text;
    if (label == nullptr || !PercentDecoded(encoded, text)) return false;
    label->SetText(text.c_str());
    return true;
}

bool SetState(CSkinScene& scene, const wchar_t* argument) {
    if (const wchar_t* folder = ValueOf(argument, L"folder"))
        return SetText(scene.Find(KX_SKIN_PATH_LAB), folder);
    if (const wchar_t* text = ValueOf(argument, L"progress"))
        return SetText(scene.Find(KX_SKIN_INSTALLPROGLAB), text);
    const wchar_t* value = ValueOf(argument, L"bar");
    auto* bar = static_cast<CProgressUI*>(scene.Find(KX_SKIN_INSTALL_PRG));
    if (value == nullptr || bar == nullptr) return false;
    bar->SetValue(_wtoi(value));
    return true;
}

// Outside the region the window sets from the skin's round corners.
void ClearOutsideWindowRegion(const CRenderBitmap& bitmap, SIZE corner) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    const CScopedGdiObject<HRGN> region(CreateRoundCornerRegion(width, height, corner));
    if (!region) return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!PtInRegion(region.Get(), x, y)) bitmap.GetTarget().At(x, y) = 0;
}

int Run(int argc, wchar_t** argv) {
    CSkinScene scene;
    if (!BuildEmbeddedScene(scene)) return 1;
    if (!scene.ShowPage(_wtoi(argv[2]))) {
        fwprintf(stderr, L"no page %ls\n", argv[2]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        if (!SetState(scene, argv[i])) {
            fwprintf(stderr, L"cannot set %ls\n", argv[i]);
            return 2;
        }
    }
    const CRenderBitmap& bitmap = scene.Render();
    ClearOutsideWindowRegion(bitmap, scene.Manager().GetRoundCorner());
    if (!WritePng(bitmap, RECT{0, 0, bitmap.GetWidth(), bitmap.GetHeight()}, argv[1])) {
        fwprintf(stderr, L"cannot write %ls\n", argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        fwprintf(stderr,
                 L"usage: skin_page <output.png> <page> [folder=<text>] [bar=<value>] "
                 L"[progress=<text>]\n");
        return 2;
    }
    const CGdiplusSession gdiplus;
    return Run(argc, argv);
}
