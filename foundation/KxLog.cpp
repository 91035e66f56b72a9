#include "foundation/KxLog.h"

#include <share.h>
#include <windows.h>
#include <shlwapi.h>

#include <cstdio>
#include <ctime>
#include <cwchar>
#include <string>

#include "foundation/KxFolder.h"
#include "kit/base/CodePage.h"

namespace {

// The log file is read by people and tools that expect the simplified Chinese
// ANSI code page, whatever the machine's own code page is.
const UINT kLogCodePage = 936;

std::wstring CurrentStamp() {
    __time64_t now = _time64(nullptr);
    const tm* local = _localtime64(&now);
    wchar_t stamp[64] = {};
    if (local) wcsftime(stamp, 64, L"[%Y-%m-%d %X]", local);
    return stamp;
}

// The wide output stream of the C run-time, character by character (the
// bytes the C++ wide console stream writes, without the iostreams and locale
// code it would link in). The first character the run-time cannot convert
// ends the echo there, line end included; the next line is echoed again.
bool PutWide(const wchar_t* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (std::putwc(text[i], stdout) == WEOF) return false;
    }
    return true;
}

void EchoToConsole(const std::wstring& stamp, const wchar_t* text) {
    if (PutWide(stamp.data(), stamp.size()) && PutWide(L" ", 1) &&
        PutWide(text, std::wcslen(text)) && PutWide(L"\n", 1)) {
        std::fflush(stdout);
    }
}

// Text-mode append that lets other handles read and write meanwhile; the
// run-time library turns every LF into CR LF.
void AppendToFile(const CKitString& path, const std::string& bytes) {
    FILE* file = _wfsopen(path.GetData(), L"at", _SH_DENYNO);
    if (!file) return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

}  // namespace

void WriteLog(const CKitString& text) {
    try {
        const wchar_t* characters = text.GetData();  // up to the first NUL
        std::wstring stamp = CurrentStamp();
        EchoToConsole(stamp, characters);
        CKitString path = GetLogFilePath();
        const std::wstring line = stamp + L" - " + characters + L"\n";
        AppendToFile(path, WideToCodePage(kLogCodePage, line.data(), line.size()));
    } catch (...) {
        // Logging never fails its caller; the line is lost.
    }
}

CKitString GetLogFilePath() {
    CKitString folder = GetLogFolder();
    if (!PathIsDirectoryW(folder.GetData())) CreateDirectoryPath(folder);
    return folder + L"\\ll.log";
}

int WriteLogFormat(const wchar_t* format, ...) {
    std::wstring text;
    bool formatted = false;
    va_list args;
    va_start(args, format);
    try {
        formatted = FormatWide(text, format, args);
    } catch (...) {
        text.clear();
    }
    va_end(args);
    WriteLog(CKitString(text));
    return formatted ? static_cast<int>(text.size()) : -1;
}
