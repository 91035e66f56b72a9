#pragma once
// The fonts of one control tree (`Font` entries of the skin) by id, built
// from the system's default GUI font, and that default font itself. The table
// owns every font it hands out.
#include <windows.h>

#include <map>

#include "kit/base/ScopedHandle.h"

class CFontTable {
public:
    CFontTable();
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    // The new font, or null when it cannot be made; a later id replaces the earlier.
    HFONT Add(int id, const wchar_t* face, int size, bool bold, bool underline, bool italic);
    // The font filed under the id, or the default font.
    HFONT Get(int id) const;
    HFONT GetDefault() const { return defaultFont_.Get(); }

private:
    CScopedGdiObject<HFONT> defaultFont_;
    std::map<int, CScopedGdiObject<HFONT>> fonts_;
};
