// Left-packing by shuffle table, for the kernels that drop bytes from a
// vector: for each mask of eight bytes to keep, the pshufb indices that move
// them to the front, in order. One table of 256 entries serves each eighth
// of a vector; 65536 for sixteen bytes would not fit in the cache. The
// technique is the one D. Lemire describes in "How quickly can you remove
// spaces from a string?" (lemire.me, 2017).
#ifndef QUELVAR_COMPARE_PACK_TABLE_H
#define QUELVAR_COMPARE_PACK_TABLE_H

#include <cstdint>

struct PackTable {
    std::uint64_t shuffle[256] = {};
    constexpr PackTable()
    {
        for (int mask = 0; mask < 256; ++mask) {
            int k = 0;
            for (int byte = 0; byte < 8; ++byte)
                if (mask & (1 << byte))
                    shuffle[mask] |= static_cast<std::uint64_t>(byte) << (8 * k++);
        }
    }
};

inline constexpr PackTable packTable;

#endif
