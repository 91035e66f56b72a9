#pragma once
// Exception codes that the crash child raises; neither has a name in the
// reporter's table.
#include <windows.h>

const DWORD kResumedCode = 0xE06D7363;
const DWORD kFaultInFilterCode = 0xE0000001;
