/*
 * Runs one bound member through another: run hands the inner object's sum to step, which bumps one
 * of two global counters and passes both to that sum. The result becomes run_value, the input of
 * the next run.
 */
#include "foundation/KxBinder.h"

#include <cstdint>

int run_value = 0x12345687;
int other_count = 0;
int six_count = 0;

namespace {

// 32-bit two's-complement addition without signed overflow.
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

save_in::save_in() {
    using namespace std::placeholders;
    SumFunction bound = std::bind(&save_in::sum, this, _1, _2, _3);
    func.swap(bound);
}

int save_in::sum(int a, int b, int c) {
    return WrappingAdd(WrappingAdd(a, b), c);
}

std_save::std_save() {
    using namespace std::placeholders;
    func = std::bind(&std_save::step, this, _1, _2);
}

int std_save::step(SumFunction f, int n) {
    // On a first run n is 0x12345687, which leaves 3 modulo 6, so other_count becomes 1 and the
    // sum gives 0x12345688.
    const int s = WrappingAdd(WrappingAdd(other_count, six_count), n);
    if (s % 6 == 0) {
        ++six_count;
    } else {
        ++other_count;
    }
    return f(n, other_count, six_count);
}

void std_save::run() {
    if (!func) return;
    run_value = func(in.func, run_value);
}
