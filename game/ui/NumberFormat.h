#pragma once

#include <string>

// Numbers as the screens print them.
// "N0": thousands separated by commas, no decimals ("1,005", "-12,300").
std::string FormatN0(long long value);
// A float in its shortest plain decimal form, without trailing zeros ("20", "1.5").
std::string FormatPlain(float value);
