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

#if defined(QUELVAR_HAVE_AVX2) || defined(QUELVAR_HAVE_SSSE3)
#include <immintrin.h>
#elif defined(QUELVAR_HAVE_SSE2)
#include <emmintrin.h>
#endif

namespace {

int BitCount(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_popcountll(bits);
#else
    int count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
#endif
}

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
                                       unsigned char* out, std::uint64_t* keeps, std::size_t limit,
                                       Masks masks, Emit emit)
{
    RunState state;
    std::size_t i = 0, j = 0;
    for (; i + lineChunk < size && j + lineChunk <= limit; i += lineChunk) {
        std::uint64_t whitespace, feeds;
        masks(text + i, whitespace, feeds);
        std::uint64_t keep = KeptBytes(whitespace, feeds, IsToken(text[i + lineChunk]), state);
        *keeps++ = keep;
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

__attribute__((target("avx2"))) inline void
Avx2Masks(const unsigned char* chunk, std::uint64_t& whitespace, std::uint64_t& feeds)
{
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32));
    const __m256i feed = _mm256_set1_epi8('\n');
    whitespace = Bits(Whitespace32(low)) | Bits(Whitespace32(high)) << 32;
    feeds = Bits(_mm256_cmpeq_epi8(low, feed)) | Bits(_mm256_cmpeq_epi8(high, feed)) << 32;
}
#endif

}  // namespace

namespace line_form {

LineForm Portable(const unsigned char* text, std::size_t size, unsigned char* out,
                  std::uint64_t* keeps, std::size_t limit)
{
    return ChunkLoop(text, size, out, keeps, limit, PortableMasks, EmitBytes);
}

#if defined(QUELVAR_HAVE_SSE2)
LineForm Sse2(const unsigned char* text, std::size_t size, unsigned char* out, std::uint64_t* keeps,
              std::size_t limit)
{
    return ChunkLoop(text, size, out, keeps, limit, Sse2Masks, EmitBytes);
}
#endif

#if defined(QUELVAR_HAVE_SSSE3)
__attribute__((target("ssse3,popcnt"))) LineForm Ssse3(const unsigned char* text, std::size_t size,
                                                       unsigned char* out, std::uint64_t* keeps,
                                                       std::size_t limit)
{
    return ChunkLoop(text, size, out, keeps, limit, Sse2Masks, EmitPacked);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
__attribute__((target("avx2,popcnt"))) LineForm Avx2(const unsigned char* text, std::size_t size,
                                                     unsigned char* out, std::uint64_t* keeps,
                                                     std::size_t limit)
{
    return ChunkLoop(text, size, out, keeps, limit, Avx2Masks, EmitPacked);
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

// The tail that no whole vector covers, added to what the vectors found.
LineFeeds WithTail(LineFeeds found, const unsigned char* bytes, std::size_t done, std::size_t size)
{
    LineFeeds tail = Portable(bytes + done, size - done);
    found.count += tail.count;
    if (tail.count != 0)
        found.afterLast = done + tail.afterLast;
    return found;
}

#if defined(QUELVAR_HAVE_SSE2)
LineFeeds Sse2(const unsigned char* bytes, std::size_t size)
{
    LineFeeds found{0, 0};
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        auto feeds =
            static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        if (feeds != 0) {
            found.count += static_cast<std::size_t>(BitCount(feeds));
            found.afterLast = i + static_cast<std::size_t>(HighestBit(feeds)) + 1;
        }
    }
    return WithTail(found, bytes, i, size);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// Sixty-four bytes a round, whose two masks join in one word.
__attribute__((target("avx2,popcnt"))) LineFeeds Avx2(const unsigned char* bytes, std::size_t size)
{
    LineFeeds found{0, 0};
    const __m256i feed = _mm256_set1_epi8('\n');
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
        std::uint64_t feeds =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed))) |
            static_cast<std::uint64_t>(
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed))))
                << 32;
        if (feeds != 0) {
            found.count += static_cast<std::size_t>(_mm_popcnt_u64(feeds));
            found.afterLast = i + static_cast<std::size_t>(HighestBit(feeds)) + 1;
        }
    }
    LineFeeds rest = Sse2(bytes + i, size - i);
    found.count += rest.count;
    if (rest.count != 0)
        found.afterLast = i + rest.afterLast;
    return found;
}
#endif

}  // namespace line_feeds

std::size_t TextOffsetOf(const std::uint64_t* keeps, std::size_t at)
{
    std::size_t chunk = 0;
    for (std::size_t kept; at >= (kept = static_cast<std::size_t>(BitCount(keeps[chunk]))); ++chunk)
        at -= kept;
    std::uint64_t bits = keeps[chunk];
    for (; at > 0; --at)
        bits &= bits - 1;
    return chunk * lineChunk + static_cast<std::size_t>(LowestBit(bits));
}
