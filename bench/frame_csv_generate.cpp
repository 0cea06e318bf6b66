// Writes a CSV of generated frames to standard output: frame_csv_generate ROWS [SEED]
#include "bench/generated_frames.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: frame_csv_generate ROWS [SEED]\n", stderr);
        return 2;
    }
    const unsigned long long rows = std::strtoull(argv[1], nullptr, 10);
    // Without SEED the generator starts from 1, so it begins in the same state on each such run.
    std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    std::string out = stavora::bench::frameCsvHeader();
    for (unsigned long long i = 1; i <= rows; ++i) {
        stavora::bench::appendFrameCsvRow(out, random, i);
        // Writing out past 65,536 bytes keeps memory bounded for large ROWS; the fwrite after the
        // loop takes the remainder.
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
