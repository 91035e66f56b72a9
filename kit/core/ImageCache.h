#pragma once
// The decoded images of one control tree, read through the resource settings
// and kept by file name (case and slash direction ignored) and mask.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "kit/base/KitString.h"
#include "kit/render/ImageData.h"

class CImageCache {
public:
    // The decoded image, or null; a missing or undecodable one is remembered as missing.
    const CImageData* Get(const CKitString& file, DWORD mask);

private:
    std::map<std::wstring, std::unique_ptr<CImageData>> images_;
};
