#pragma once
// Where skin files (markup and images) are read from.
#include <vector>

#include "kit/base/KitString.h"

class IResourceSource {
public:
    virtual ~IResourceSource() = default;
    // The whole content of the named file ('\' or '/' between folders); false when absent.
    virtual bool ReadFile(const CKitString& name, std::vector<unsigned char>& bytes) = 0;
};
