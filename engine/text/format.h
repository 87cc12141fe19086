#pragma once
// The engine's printf-like formatter. Arguments are typed cells: the cell's type, not the
// conversion letter, decides how a value prints.
#include <cstdint>
#include <string>

namespace kiln {

struct FormatArg {
    enum Tag : int { None = 0, Char = 1, Int = 2, Double = 3, Text = 4 };

    int tag = None;
    union {
        char c;
        int32_t i;
        double d;
        const char* s;
    };

    FormatArg() : i(0) {}
    FormatArg(char v) : tag(Char), c(v) {}
    FormatArg(int v) : tag(Int), i(v) {}
    FormatArg(unsigned v) : tag(Int), i(static_cast<int32_t>(v)) {}
    FormatArg(long v) : tag(Int), i(static_cast<int32_t>(v)) {}
    FormatArg(unsigned long v) : tag(Int), i(static_cast<int32_t>(v)) {}
    FormatArg(long long v) : tag(Int), i(static_cast<int32_t>(v)) {}
    FormatArg(unsigned long long v) : tag(Int), i(static_cast<int32_t>(v)) {}
    FormatArg(bool v) : tag(Int), i(v ? 1 : 0) {}
    FormatArg(float v) : tag(Double), d(v) {}
    FormatArg(double v) : tag(Double), d(v) {}
    // A null text is the absent cell, never a text cell holding null.
    FormatArg(const char* v) : tag(v ? Text : None), s(v) {}
    FormatArg(const std::string& v) : tag(Text), s(v.c_str()) {}
};

// The shared absent argument.
extern const FormatArg kNoArg;

void FormatAppend(std::string& out, const char* format, const FormatArg& a1 = kNoArg,
                  const FormatArg& a2 = kNoArg, const FormatArg& a3 = kNoArg, const FormatArg& a4 = kNoArg,
                  const FormatArg& a5 = kNoArg, const FormatArg& a6 = kNoArg);

std::string Format(const char* format, const FormatArg& a1 = kNoArg, const FormatArg& a2 = kNoArg,
                   const FormatArg& a3 = kNoArg, const FormatArg& a4 = kNoArg, const FormatArg& a5 = kNoArg,
                   const FormatArg& a6 = kNoArg);

std::string FormatString(const std::string& format, const FormatArg& a1 = kNoArg,
                         const FormatArg& a2 = kNoArg, const FormatArg& a3 = kNoArg,
                         const FormatArg& a4 = kNoArg, const FormatArg& a5 = kNoArg,
                         const FormatArg& a6 = kNoArg);

} // namespace kiln
