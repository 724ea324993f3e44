// Bytes placed at a chosen alignment for the kernels' tests.
#ifndef QUELVAR_TESTS_PLACED_BYTES_H
#define QUELVAR_TESTS_PLACED_BYTES_H

#include <cstddef>
#include <vector>

// `bytes` copied to the end of an allocation that begins `offset` bytes
// before them, so that loads fall at every alignment and none may pass the end.
struct Placed {
    std::vector<unsigned char> storage;
    const unsigned char* data;
};

inline Placed Place(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    Placed placed;
    placed.storage.assign(offset, 'x');
    placed.storage.insert(placed.storage.end(), bytes.begin(), bytes.end());
    placed.data = placed.storage.data() + offset;
    return placed;
}

#endif
