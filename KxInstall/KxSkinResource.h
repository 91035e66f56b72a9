#pragma once
// Hands the skin archive, carried in the executable's resources, to the kit.

// Sets the kit's resource mode to the archive in memory and its resource
// folder to "installSkin\" beside the installer, then opens the resource
// "KXZIPRES" 112 in place. Without that resource (or with an empty one) the
// kit reads the skin files from the folder instead. Failures are silent.
void InitSkinResource();
