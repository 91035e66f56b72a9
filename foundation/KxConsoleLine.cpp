/*
 * Converts wide text in two passes, one to measure and one to fill, and hands the bytes to a C
 * stream.
 */
#include "foundation/KxConsoleLine.h"

#include <windows.h>

#include <string>

namespace {

const UINT kConsoleCodePage = 936;

}  // namespace

void WriteConsoleLine(std::FILE* stream, const wchar_t* text) {
    int length = WideCharToMultiByte(kConsoleCodePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A failed conversion gives 0; the single zero byte then prints as an empty line.
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (length > 0) {
        WideCharToMultiByte(kConsoleCodePage, 0, text, -1, &bytes[0], length, nullptr, nullptr);
    }
    std::fputs(bytes.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
