#pragma once
// The kit's process-wide resource settings: which module it belongs to, where
// skin files come from, and the archive handed over in memory. One set per
// process; the paint manager's static resource operations are these.
#include <windows.h>

#include <vector>

#include "kit/base/KitString.h"

// Where skin files come from.
enum UILIB_RESOURCETYPE {
    UILIB_FILE = 1,         // plain files under the resource folder (the start value)
    UILIB_ZIP = 2,          // not supported: read as plain files
    UILIB_RESOURCE = 3,     // not supported: read as plain files
    UILIB_ZIPRESOURCE = 4,  // an archive in memory, handed over with SetResourceZip
};

class CResourceSettings {
public:
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();
    // Folder of the module instance's file, ending in a backslash; empty without one.
    static CKitString GetInstancePath();
    static void SetResourceType(int type);
    static int GetResourceType();
    // Stored with a closing backslash added unless empty or ending in '\' or '/'.
    static void SetResourcePath(const wchar_t* path);
    static const CKitString& GetResourcePath();
    static void SetResourceDll(HINSTANCE instance);
    // The resource instance given, or else the module instance.
    static HINSTANCE GetResourceDll();
    // Opens an archive in place (the block must outlive every read). When it
    // cannot be opened no archive is kept and the folder is not used either.
    static bool SetResourceZip(const void* data, unsigned int size, const wchar_t* password);
    // Reads a skin file. In UILIB_ZIPRESOURCE mode from the archive when one is
    // open, from the resource folder when none was handed over, and not at all
    // when the one handed over could not be opened; in other modes from the folder.
    static bool LoadResourceFile(const CKitString& name, std::vector<unsigned char>& bytes);
};
