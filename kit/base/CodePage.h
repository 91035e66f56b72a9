#pragma once
// UTF-16 to and from a code page (CP_UTF8, CP_ACP, 936, ...), over the whole
// counted text, embedded zeros included. Never fails: unmappable characters
// become the code page's default character, invalid sequences U+FFFD.
#include <windows.h>

#include <string>

std::string WideToCodePage(UINT codePage, const wchar_t* text, std::size_t length);
std::wstring CodePageToWide(UINT codePage, const char* text, std::size_t length);
