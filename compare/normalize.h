// Tokens in a canonical form: letters a to z as capitals and each run of
// blanks as one space, with no blanks before the first token. Two texts hold
// the same tokens exactly when their canonical forms are the same bytes.
#ifndef QUELVAR_COMPARE_NORMALIZE_H
#define QUELVAR_COMPARE_NORMALIZE_H

#include "scan_features.h"

#include <cstddef>

struct Normalized {
    std::size_t used;      // bytes of the text consumed
    std::size_t produced;  // canonical bytes written
};

// Writes the canonical form of `text` to `out` until `limit` bytes are
// written or the text is used up. `afterBlank` tells whether the text
// follows a blank (or starts a file): its leading blanks are then dropped.
Normalized Normalize(const unsigned char* text, std::size_t size, unsigned char* out,
                     std::size_t limit, bool afterBlank);

// The same a byte at a time, without a branch on the data: the kernel where
// SSSE3 is missing, and the tail of the SSSE3 one.
Normalized NormalizePortable(const unsigned char* text, std::size_t size, unsigned char* out,
                             std::size_t limit, bool afterBlank);

#if defined(QUELVAR_HAVE_SSSE3)
// Sixteen bytes at a time, for processors that CpuHasSsse3 finds fit; the
// tests call it directly.
Normalized NormalizeSsse3(const unsigned char* text, std::size_t size, unsigned char* out,
                          std::size_t limit, bool afterBlank);
bool CpuHasSsse3();
#endif

#if defined(QUELVAR_HAVE_AVX2)
// Thirty-two bytes at a time where CpuHasAvx2, with the SSSE3 kernel for
// the tail.
Normalized NormalizeAvx2(const unsigned char* text, std::size_t size, unsigned char* out,
                         std::size_t limit, bool afterBlank);
#endif

#endif
