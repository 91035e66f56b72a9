#pragma once
// The product's log: one time-stamped line per call, appended to ll.log in the
// log folder (code page 936, CR LF line ends) and echoed as wide text to the
// standard output. Logging never fails its caller.
#include "kit/base/KitString.h"

// Appends "[YYYY-MM-DD HH:MM:SS] - text" to the log file. Never throws.
void WriteLog(const CKitString& text);

// Full path of ll.log; creates the log folder when it is missing.
CKitString GetLogFilePath();

// Formats by the wide printf rules (%s takes UTF-16 text) and logs the result;
// returns the formatted length, or -1 when the format cannot be applied.
int WriteLogFormat(const wchar_t* format, ...);
