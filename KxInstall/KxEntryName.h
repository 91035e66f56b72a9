#pragma once
// How an archive entry's name becomes a path under the destination folder.
#include "kit/base/KitString.h"

// Drops drive prefixes, leading separators and ".." components (with all
// before them) until none is left; '/' and '\' both separate levels.
CKitString ReduceEntryName(const CKitString& name);

// True when the reduced name may be written: it is not empty, its last
// component is not "..", no component holds ':' or is a device name (CON,
// PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension), and the
// resolved target lies inside the base folder.
bool IsEntryTargetSafe(const CKitString& baseFolder, const CKitString& reducedName);
