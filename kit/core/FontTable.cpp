/*
 * Makes GDI fonts by copying the system's default GUI font description and overriding face, size
 * and style, then files them by id. The constructor makes the fallback font first, and Get returns
 * it for each id without an entry.
 */
#include "kit/core/FontTable.h"

#include <cwchar>

namespace {

LOGFONTW DefaultGuiFont() {
    LOGFONTW lf{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

}  // namespace

CFontTable::CFontTable() {
    const LOGFONTW lf = DefaultGuiFont();
    defaultFont_.Reset(::CreateFontIndirectW(&lf));
}

HFONT CFontTable::Add(int id, const wchar_t* face, int size, bool bold, bool underline,
                      bool italic) {
    LOGFONTW lf = DefaultGuiFont();
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);  // at most 31 characters
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -size;  // the character height in pixels
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfQuality = ANTIALIASED_QUALITY;  // grey coverage keeps the text's alpha exact
    const HFONT font = ::CreateFontIndirectW(&lf);
    if (font == nullptr) return nullptr;
    // Reached only once the new font exists, so a failed creation leaves the font already filed
    // under this id in place.
    fonts_[id].Reset(font);
    return font;
}

HFONT CFontTable::Get(int id) const {
    const auto it = fonts_.find(id);
    return it != fonts_.end() ? it->second.Get() : defaultFont_.Get();
}
