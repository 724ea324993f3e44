// The line scanning of compare-cms: masks of whitespace and line feeds over
// 64 bytes at a time, from vectors where the processor has them, and the
// line form written from the masks. scan_dispatch.cpp chooses the kernels.
//
// A run of whitespace stands for one space only when it holds no line feed,
// which its first byte cannot tell. Adding each run's first byte to the
// mask of its bytes other than line feeds carries up through the run and
// stops at its first line feed, or, when it has none, at the token after
// it: a carry that lands on a token marks the run before as a space, kept
// at the run's last byte. The carry goes on from chunk to chunk as the
// carry of the addition.
#include "line_scan.h"

#include "pack_table.h"
#include "scan_features.h"
#include "scan_kernels.h"
#include "system_whitespace.h"

#include <algorithm>

#if defined(QUELVAR_HAVE_AVX2) || defined(QUELVAR_HAVE_SSSE3)
#include <immintrin.h>
#elif defined(QUELVAR_HAVE_SSE2)
#include <emmintrin.h>
#endif

namespace {

#if defined(QUELVAR_HAVE_SSE2) || defined(QUELVAR_HAVE_AVX2)
// The index of the highest bit set in `bits`, which is not 0.
int HighestBit(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return 63 - __builtin_clzll(bits);
#else
    int index = 0;
    while (bits >>= 1)
        ++index;
    return index;
#endif
}
#endif

int LowestBit(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll(bits);
#else
    int index = 0;
    for (; (bits & 1) == 0; bits >>= 1)
        ++index;
    return index;
#endif
}

// What the chunks before tell the next one.
struct RunState {
    std::uint64_t previousWhitespace = 1;  // the text follows whitespace
    std::uint64_t carry = 0;
};

// The bytes of a chunk that have a byte in the form, from its masks of
// whitespace and of line feeds; `tokenAfter` tells whether the byte after
// the chunk is a token's.
inline std::uint64_t KeptBytes(std::uint64_t whitespace, std::uint64_t feeds, bool tokenAfter,
                               RunState& state)
{
    std::uint64_t others = whitespace & ~feeds;
    std::uint64_t starts = whitespace & ~((whitespace << 1) | state.previousWhitespace);
    std::uint64_t sum = others + (starts & others);
    std::uint64_t carry = sum < others;
    sum += state.carry;
    carry |= static_cast<std::uint64_t>(sum < state.carry);
    std::uint64_t landings = sum & ~whitespace;
    // A landing on the chunk's first byte was kept by the chunk before, which
    // saw its carry and the token after it.
    std::uint64_t spaces = (landings >> 1) | ((carry & tokenAfter) << 63);
    state.previousWhitespace = whitespace >> 63;
    state.carry = carry;
    return ~whitespace | feeds | spaces;
}

bool IsToken(unsigned char byte)
{
    return !IsSystemWhitespace(byte);
}

// The chunk's form, a byte at a time without a branch on the data: every
// byte is stored, and the next one written over it unless it is kept.
inline std::size_t EmitBytes(const unsigned char* chunk, std::uint64_t others, std::uint64_t keep,
                             unsigned char* out)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < lineChunk; ++i) {
        out[j] = (others >> i) & 1 ? ' ' : chunk[i];
        j += (keep >> i) & 1;
    }
    return j;
}

// The loop of every kernel: `masks` gives a chunk's whitespace and line
// feeds, `emit` writes its form. Always inlined, so that in a kernel built
// for wider vectors the two are inlined too.
#if defined(__GNUC__) || defined(__clang__)
#define QUELVAR_KERNEL_BODY __attribute__((always_inline)) inline
#else
#define QUELVAR_KERNEL_BODY inline
#endif
template <typename Masks, typename Emit>
QUELVAR_KERNEL_BODY LineForm ChunkLoop(const unsigned char* text, std::size_t size,
                                       unsigned char* out, LineChunk* chunks, std::size_t limit,
                                       Masks masks, Emit emit)
{
    RunState state;
    std::size_t i = 0, j = 0;
    for (; i + lineChunk < size && j + lineChunk <= limit; i += lineChunk) {
        std::uint64_t whitespace, feeds;
        masks(text + i, whitespace, feeds);
        std::uint64_t keep = KeptBytes(whitespace, feeds, IsToken(text[i + lineChunk]), state);
        *chunks++ = {keep, j};
        j += emit(text + i, whitespace & ~feeds, keep, out + j);
    }
    return {i, j};
}

void PortableMasks(const unsigned char* chunk, std::uint64_t& whitespace, std::uint64_t& feeds)
{
    whitespace = feeds = 0;
    for (std::size_t i = 0; i < lineChunk; ++i) {
        whitespace |= static_cast<std::uint64_t>(IsSystemWhitespace(chunk[i])) << i;
        feeds |= static_cast<std::uint64_t>(chunk[i] == '\n') << i;
    }
}

#if defined(QUELVAR_HAVE_SSE2)
// 0xFF in the bytes of `v` that are whitespace: a space, or 9 to 13, tab to
// carriage return, found as the bytes that are at most 4 once 9 is taken
// away (an unsigned minimum, wrapping the bytes below 9 to large ones).
inline __m128i Whitespace16(__m128i v)
{
    __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(9));
    __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
    return _mm_or_si128(control, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
}

inline void Sse2Masks(const unsigned char* chunk, std::uint64_t& whitespace, std::uint64_t& feeds)
{
    whitespace = feeds = 0;
    for (int q = 0; q < 4; ++q) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * q));
        auto ws = static_cast<std::uint32_t>(_mm_movemask_epi8(Whitespace16(v)));
        auto lf =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        whitespace |= static_cast<std::uint64_t>(ws) << (16 * q);
        feeds |= static_cast<std::uint64_t>(lf) << (16 * q);
    }
}
#endif

#if defined(QUELVAR_HAVE_SSSE3)
// Sixteen bytes of form, packed by the eighths kept.
__attribute__((target("ssse3,popcnt"))) inline std::size_t PackKept(__m128i c, unsigned keep,
                                                                    unsigned char* out)
{
    if (keep == 0xFFFFu) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), c);
        return 16;
    }
    unsigned low = keep & 0xFFu, high = keep >> 8;
    __m128i order = _mm_set_epi64x(static_cast<long long>(packTable.shuffle[high]),
                                   static_cast<long long>(packTable.shuffle[low]));
    // The table counts from the start of an eighth; the high one's bytes are
    // 8 to 15 of the vector.
    order = _mm_add_epi8(order, _mm_set_epi64x(0x0808080808080808, 0));
    __m128i packed = _mm_shuffle_epi8(c, order);
    // Each eighth is stored whole and the next written over its unkept tail:
    // the chunk loop's bound leaves room.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    std::size_t j = static_cast<std::size_t>(_mm_popcnt_u32(low));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_unpackhi_epi64(packed, packed));
    return j + static_cast<std::size_t>(_mm_popcnt_u32(high));
}

// Sixteen bytes of form: spaces for `others`, packed by the eighths kept.
__attribute__((target("ssse3,popcnt"))) inline std::size_t Pack16(__m128i v, unsigned others,
                                                                  unsigned keep, unsigned char* out)
{
    const __m128i bit = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    // The bits of `others` back to bytes: each byte tests its own bit.
    __m128i spread = _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(others)),
                                      _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    __m128i space = _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
    __m128i c = _mm_or_si128(_mm_andnot_si128(space, v), _mm_and_si128(space, _mm_set1_epi8(' ')));
    return PackKept(c, keep, out);
}

__attribute__((target("ssse3,popcnt"))) inline std::size_t
EmitPacked(const unsigned char* chunk, std::uint64_t others, std::uint64_t keep, unsigned char* out)
{
    std::size_t j = 0;
    for (int q = 0; q < 4; ++q) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * q));
        j += Pack16(v, static_cast<unsigned>(others >> (16 * q)) & 0xFFFFu,
                    static_cast<unsigned>(keep >> (16 * q)) & 0xFFFFu, out + j);
    }
    return j;
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
__attribute__((target("avx2"))) inline __m256i Whitespace32(__m256i v)
{
    __m256i shifted = _mm256_sub_epi8(v, _mm256_set1_epi8(9));
    __m256i control = _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(4)), shifted);
    return _mm256_or_si256(control, _mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')));
}

__attribute__((target("avx2"))) inline std::uint64_t Bits(__m256i bytes)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}
#endif

}  // namespace

namespace line_form {

LineForm Portable(const unsigned char* text, std::size_t size, unsigned char* out,
                  LineChunk* chunks, std::size_t limit)
{
    return ChunkLoop(text, size, out, chunks, limit, PortableMasks, EmitBytes);
}

#if defined(QUELVAR_HAVE_SSE2)
LineForm Sse2(const unsigned char* text, std::size_t size, unsigned char* out, LineChunk* chunks,
              std::size_t limit)
{
    return ChunkLoop(text, size, out, chunks, limit, Sse2Masks, EmitBytes);
}
#endif

#if defined(QUELVAR_HAVE_SSSE3)
__attribute__((target("ssse3,popcnt"))) LineForm Ssse3(const unsigned char* text, std::size_t size,
                                                       unsigned char* out, LineChunk* chunks,
                                                       std::size_t limit)
{
    return ChunkLoop(text, size, out, chunks, limit, Sse2Masks, EmitPacked);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// The chunk loop with the bytes of the form made once, in the registers
// that classify them, and a chunk kept whole, as the answer's mostly is,
// stored as it is.
__attribute__((target("avx2,popcnt"))) LineForm Avx2(const unsigned char* text, std::size_t size,
                                                     unsigned char* out, LineChunk* chunks,
                                                     std::size_t limit)
{
    const __m256i feed = _mm256_set1_epi8('\n'), space = _mm256_set1_epi8(' ');
    RunState state;
    std::size_t i = 0, j = 0;
    for (; i + lineChunk < size && j + lineChunk <= limit; i += lineChunk) {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + 32));
        __m256i lowWhitespace = Whitespace32(low), highWhitespace = Whitespace32(high);
        __m256i lowFeeds = _mm256_cmpeq_epi8(low, feed), highFeeds = _mm256_cmpeq_epi8(high, feed);
        __m256i lowOthers = _mm256_andnot_si256(lowFeeds, lowWhitespace);
        __m256i highOthers = _mm256_andnot_si256(highFeeds, highWhitespace);
        low = _mm256_or_si256(_mm256_andnot_si256(lowOthers, low),
                              _mm256_and_si256(lowOthers, space));
        high = _mm256_or_si256(_mm256_andnot_si256(highOthers, high),
                               _mm256_and_si256(highOthers, space));
        std::uint64_t whitespace = Bits(lowWhitespace) | Bits(highWhitespace) << 32;
        std::uint64_t feeds = Bits(lowFeeds) | Bits(highFeeds) << 32;
        std::uint64_t keep = KeptBytes(whitespace, feeds, IsToken(text[i + lineChunk]), state);
        *chunks++ = {keep, j};
        if (keep == ~std::uint64_t{0}) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), low);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j + 32), high);
            j += lineChunk;
            continue;
        }
        const __m128i quarters[4] = {_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1),
                                     _mm256_castsi256_si128(high),
                                     _mm256_extracti128_si256(high, 1)};
        for (int q = 0; q < 4; ++q)
            j += PackKept(quarters[q], static_cast<unsigned>(keep >> (16 * q)) & 0xFFFFu, out + j);
    }
    return {i, j};
}
#endif

}  // namespace line_form

namespace line_feeds {

LineFeeds Portable(const unsigned char* bytes, std::size_t size)
{
    LineFeeds found{0, 0};
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n') {
            ++found.count;
            found.afterLast = i + 1;
        }
    }
    return found;
}

#if defined(QUELVAR_HAVE_SSE2)
// The count and the last one apart: the count in byte counters, which take
// a vector's line feeds with one subtraction and are summed before any
// could pass 255; the last one by a walk back from the end, which the line
// feeds a few bytes apart in most text end at once.
LineFeeds Sse2(const unsigned char* bytes, std::size_t size)
{
    const __m128i feed = _mm_set1_epi8('\n');
    __m128i total = _mm_setzero_si128();
    std::size_t i = 0;
    while (i + 16 <= size) {
        __m128i counters = _mm_setzero_si128();
        for (std::size_t round = 0; round < 255 && i + 16 <= size; ++round, i += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, feed));
        }
        total = _mm_add_epi64(total, _mm_sad_epu8(counters, _mm_setzero_si128()));
    }
    LineFeeds tail = Portable(bytes + i, size - i);
    std::size_t count =
        tail.count + static_cast<std::size_t>(_mm_cvtsi128_si64(total)) +
        static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
    if (tail.count != 0)
        return {count, i + tail.afterLast};
    for (std::size_t end = i; end >= 16 && count != 0; end -= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + end - 16));
        auto feeds = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed)));
        if (feeds != 0)
            return {count, end - 16 + static_cast<std::size_t>(HighestBit(feeds)) + 1};
    }
    return {count, 0};
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// The SSE2 kernel's steps on 64 bytes a round.
__attribute__((target("avx2,popcnt"))) LineFeeds Avx2(const unsigned char* bytes, std::size_t size)
{
    const __m256i feed = _mm256_set1_epi8('\n');
    __m256i total = _mm256_setzero_si256();
    std::size_t i = 0;
    // Two counters, each taking one of the two vectors of a round.
    while (i + 64 <= size) {
        std::size_t rounds = std::min<std::size_t>(255, (size - i) / 64);
        __m256i even = _mm256_setzero_si256(), odd = _mm256_setzero_si256();
        for (const unsigned char* at = bytes + i; at != bytes + i + 64 * rounds; at += 64) {
            __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
            even = _mm256_sub_epi8(even, _mm256_cmpeq_epi8(low, feed));
            odd = _mm256_sub_epi8(odd, _mm256_cmpeq_epi8(high, feed));
        }
        total = _mm256_add_epi64(total, _mm256_sad_epu8(even, _mm256_setzero_si256()));
        total = _mm256_add_epi64(total, _mm256_sad_epu8(odd, _mm256_setzero_si256()));
        i += 64 * rounds;
    }
    LineFeeds tail = Portable(bytes + i, size - i);
    __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
    std::size_t count = tail.count + static_cast<std::size_t>(_mm_cvtsi128_si64(sum)) +
                        static_cast<std::size_t>(_mm_extract_epi64(sum, 1));
    if (tail.count != 0)
        return {count, i + tail.afterLast};
    for (std::size_t end = i; end >= 32 && count != 0; end -= 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + end - 32));
        auto feeds = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, feed)));
        if (feeds != 0)
            return {count, end - 32 + static_cast<std::size_t>(HighestBit(feeds)) + 1};
    }
    return {count, 0};
}
#endif

}  // namespace line_feeds

std::size_t TextOffsetOf(const LineChunk* chunks, std::size_t count, std::size_t at)
{
    // The last chunk that starts at or before `at`: chunks that keep nothing
    // start where the next one does.
    const LineChunk* chunk = std::upper_bound(chunks, chunks + count, at,
                                              [](std::size_t offset, const LineChunk& c) {
                                                  return offset < c.formStart;
                                              }) -
                             1;
    std::uint64_t bits = chunk->keep;
    for (std::size_t k = at - chunk->formStart; k > 0; --k)
        bits &= bits - 1;
    return static_cast<std::size_t>(chunk - chunks) * lineChunk +
           static_cast<std::size_t>(LowestBit(bits));
}
