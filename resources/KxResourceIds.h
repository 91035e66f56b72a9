#pragma once
// Resource ids of setup.exe, shared by the resource script and the code.
#define KX_IDI_SETUP 101     // icon group: the window's and the file's icon
#define KX_IDR_SKIN_ZIP 112  // the skin archive, type "KXZIPRES", language 2052
