#pragma once
// Where the installer lies, where the product goes by default, and where it
// keeps its data in the user's profile; plus three file-system helpers.
// Nothing is cached: every call asks the system again.
#include "kit/base/KitString.h"

// The shell's folder for a CSIDL value; empty when the shell gives none.
CKitString GetSpecialFolder(int csidl);
CKitString GetLocalAppDataFolder();
CKitString GetDesktopFolder();

// Composed paths; none ends in a separator.
CKitString GetDataFolder();            // local app data + \kx\data
CKitString GetIniFolder();             // data folder + \kx
CKitString GetIniFilePath();           // ini folder + \kx.ini
CKitString GetLogFolder();             // data folder + \kxlog
CKitString GetDefaultInstallFolder();  // Program Files + \kx
CKitString GetRoamingDataFolder();     // roaming app data + \Roaming\data\kx\data
CKitString GetUserIniPath();           // roaming data folder + \user.ini

// Folder of the running executable, without a trailing backslash.
CKitString GetInstallerFolder();

// Creates every missing folder along the path, outermost first. Returns 0 in
// every case; a caller that needs the folder tests for it afterwards.
int CreateDirectoryPath(const CKitString& path);

// Deletes the folder's files and sub-folders and then the folder; junctions
// and directory links are removed as links, never walked. True when the
// folder could be listed, whether or not everything went away.
bool DeleteFolderTree(const CKitString& folder);

// True when the file cannot be opened exclusively for reading and writing
// (held open elsewhere, missing, read-only, a folder, no access).
bool IsFileLocked(const CKitString& path);
