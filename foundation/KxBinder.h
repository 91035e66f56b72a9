#pragma once
// Two samples of member functions bound to their own object and called
// through function wrappers. Meant for one thread: the globals are unguarded.
#include <functional>

using SumFunction = std::function<int(int, int, int)>;

extern int run_value;    // 0x12345687 at start
extern int other_count;  // steps whose sum was not a multiple of 6
extern int six_count;    // steps whose sum was a multiple of 6

class save_in {
public:
    save_in();
    int sum(int a, int b, int c);  // wraps around on overflow

    SumFunction func;  // bound to this object's sum
};

class std_save {
public:
    std_save();
    // Counts other_count + six_count + n as a multiple of 6 or not, then
    // returns f(n, other_count, six_count); an empty f throws
    // std::bad_function_call after the count.
    int step(SumFunction f, int n);
    // run_value = func(in.func, run_value), when func is set.
    void run();

    std::function<int(SumFunction, int)> func;  // bound to this object's step
    save_in in;
};
