#pragma once
// The shell helpers report to the console, not to the log: one narrow line
// per call, in code page 936 whatever the console's own code page is, ended
// and flushed at once so that it is not lost when the process dies.
#include <cstdio>

// Writes the text's code-page-936 bytes, then a line end, then flushes.
void WriteConsoleLine(std::FILE* stream, const wchar_t* text);
