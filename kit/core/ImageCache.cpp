/*
 * Loads and decodes an image on its first request and answers later ones from a map, where a
 * failure stays as a null entry and is not tried again.
 */
#include "kit/core/ImageCache.h"

#include <vector>

#include "kit/base/PathText.h"
#include "kit/render/ImageDecoder.h"
#include "kit/resources/ResourceSettings.h"

const CImageData* CImageCache::Get(const CKitString& file, DWORD mask) {
    std::wstring unified = file.Str();
    UnifyPathSeparators(unified, L'/');
    CKitString key(std::move(unified));
    key.MakeLower();
    // Appended after the lowering: "Img\A.png" with mask 0xFF00FF gives "img/a.png|00FF00FF". The
    // mask goes into decoding, so each mask needs its own entry.
    key.AppendFormat(L"|%08lX", static_cast<unsigned long>(mask));
    auto it = images_.find(key.Str());
    if (it == images_.end()) {
        std::unique_ptr<CImageData> image;
        std::vector<unsigned char> bytes;
        if (CResourceSettings::LoadResourceFile(file, bytes)) {
            image = std::make_unique<CImageData>();
            if (!DecodeImage(bytes.data(), bytes.size(), mask, *image)) image.reset();
        }
        it = images_.emplace(key.Str(), std::move(image)).first;
    }
    return it->second.get();
}
