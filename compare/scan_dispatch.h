// The one choice of scanning kernels: a tier is a set of kernels that need
// the same instructions, and every scanning function goes through the tier
// in use. That is the best tier that this processor runs, chosen at the
// first call; a test may put another in its place, so that one test program
// checks every tier the processor has.
#ifndef QUELVAR_COMPARE_SCAN_DISPATCH_H
#define QUELVAR_COMPARE_SCAN_DISPATCH_H

#include "block_scan.h"
#include "line_scan.h"
#include "normalize.h"
#include "separators.h"

#include <cstddef>
#include <string_view>
#include <vector>

// One tier's kernels for one set of separators.
struct ScanKernels {
    std::size_t (*alikePrefix)(const unsigned char* a, const unsigned char* b, std::size_t size);
    std::size_t (*trailingTokenLength)(const unsigned char* block, std::size_t size);
    std::size_t (*countTokenStarts)(const unsigned char* block, std::size_t size, bool afterBlank);
    SameBytes (*sameBytes)(const unsigned char* a, const unsigned char* b, std::size_t size,
                           bool afterBlank);
    std::size_t (*commonTokenLength)(const unsigned char* a, const unsigned char* b,
                                     std::size_t size);
    Normalized (*normalize)(const unsigned char* text, std::size_t size, unsigned char* out,
                            std::size_t limit, bool afterBlank);
};

// One tier's kernels of compare-cms's lines, which know the systems'
// whitespace alone.
struct LineKernels {
    LineForm (*lineForm)(const unsigned char* text, std::size_t size, unsigned char* out,
                         LineChunk* chunks, std::size_t limit);
    LineFeeds (*lineFeeds)(const unsigned char* bytes, std::size_t size);
};

struct ScanTier {
    const char* name;
    bool (*runsHere)();
    // By Separators.
    ScanKernels kernels[separatorKinds];
    LineKernels lines;
};

// The tier in use.
const ScanTier& ScanTierInUse();

// The names of the tiers built in that this processor runs, narrowest
// first: "portable", then "sse2", "ssse3" and "avx2" as they apply.
std::vector<std::string_view> ScanTiersHere();

// Puts the tier named `name` in use, if it is one of ScanTiersHere; an
// empty name puts the best one back. Returns whether the tier is in use.
bool UseScanTier(std::string_view name);

#endif
