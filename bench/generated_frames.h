#pragma once

#include <cstdint>
#include <random>
#include <string>

// Frames as users' CSV files hold them, for timing --calculate: plausible lengths, inertias and
// plastic moduli under every foot and framing variant, with about one row in fifty missing a
// value the input check needs.
namespace stavora::bench {

// The header: a column mark, then every frame key.
std::string frameCsvHeader();

// One row for the mark `index`; the same seed gives the same rows.
void appendFrameCsvRow(std::string& out, std::mt19937_64& random, std::uint64_t index);

} // namespace stavora::bench
