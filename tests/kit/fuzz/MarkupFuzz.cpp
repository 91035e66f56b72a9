// Native libFuzzer target over the markup parser: any byte string must give
// either a tree or an error with a line, never a crash or a leak.
#include "kit/markup/Markup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMarkup markup;
    if (!markup.Load(reinterpret_cast<const char*>(data), size) && markup.GetLastError().empty())
        __builtin_trap();
    return 0;
}
