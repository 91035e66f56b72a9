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

// True when the stored name ends in '/' or '\': the ZIP format's own mark of
// a folder entry, which Java's and .NET's writers give without attributes.
bool IsFolderEntryName(const CKitString& name);

// True when a folder entry's reduced name is nothing but "." components, as
// in the "./" that tar-style archivers write: the destination folder itself.
bool NamesDestinationItself(const CKitString& reducedName);
