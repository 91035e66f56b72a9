#pragma once
// Skin files read as plain files under a folder.
#include "kit/resources/ResourceSource.h"

class CFolderSource : public IResourceSource {
public:
    // Files larger than this are refused rather than read.
    static constexpr unsigned long long kMaxFileSize = 64ull * 1024 * 1024;

    explicit CFolderSource(const CKitString& folder) : folder_(folder) {}
    bool ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) override;

private:
    CKitString folder_;
};
