#pragma once
// Process-wide set-up of the window kit for skin files kept as plain files in
// the folder "skin" beside the executable, with the resource list "res.xml".
// (The window-size and centring members live in CKXObjectWnd.)
void InitSkinFolderResource();
