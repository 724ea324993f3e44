// ReadIntegers' window of 64 bytes (avx2_integers.h). A token is taken
// from the masks when it starts and ends inside the window: its sign and
// digits are read off the bits, and its digits, loaded as the 32 bytes that
// end where they end, are converted at once. Whatever the window cannot
// decide is left to the caller, which gives it to ReadInteger.
#include "streams/avx2_integers.h"

#ifdef QUELVAR_AVX2_INTEGERS

#include "streams/avx2_vectors.h"
#include "streams/integer_syntax.h"

namespace quelvar::avx2_integers {

namespace {

#define QUELVAR_AVX2_INTEGERS_TARGET QUELVAR_AVX2_TARGET

// 32 zeros, then 32 bytes 0xFF: the 32 from n keep the last n of a vector.
struct LastBytes {
    unsigned char bytes[64];
};

constexpr LastBytes MakeLastBytes()
{
    LastBytes last{};
    for (int i = 32; i < 64; ++i)
        last.bytes[i] = 0xFF;
    return last;
}

inline constexpr LastBytes lastBytes = MakeLastBytes();

// One bit a byte of the window, the first byte the lowest bit: the bytes
// that are not digits, those that are not blanks, and the minus signs.
struct Masks {
    std::uint64_t others;
    std::uint64_t filled;
    std::uint64_t minus;
};

QUELVAR_AVX2_INTEGERS_TARGET inline std::uint64_t Bits(avx2::Bytes low, avx2::Bytes high)
{
    return avx2::TopBits(low) | std::uint64_t{avx2::TopBits(high)} << 32;
}

// What Classify and Magnitude take the bytes with, made once before a loop
// of windows.
struct Classes {
    avx2::Bytes digitValues;
    avx2::Bytes digitsDown;
    avx2::Bytes lastDigit;
    avx2::Bytes blankOfNibble;
    avx2::Bytes minus;
};

// A byte is a digit when, less '0' and taken unsigned, it is at most 9; less
// '0' - 128 instead, the digits are the ten lowest bytes taken signed, and
// one signed comparison finds the others. The four blanks have four low
// nibbles of their own: a byte is a blank when it is the blank of its low
// nibble, and a byte of 0x80 or more looks up 0.
QUELVAR_AVX2_INTEGERS_TARGET inline Classes MakeClasses()
{
    const avx2::Bytes blankOfNibble = {' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0,
                                       ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', 0, 0, '\r', 0, 0};
    return {avx2::Opaque(avx2::Repeat(-'0')),
            avx2::Opaque(avx2::Repeat(static_cast<char>(128 - '0'))),
            avx2::Opaque(avx2::Repeat(-128 + 9)), avx2::Opaque(blankOfNibble),
            avx2::Opaque(avx2::Repeat('-'))};
}

QUELVAR_AVX2_INTEGERS_TARGET inline avx2::Bytes OtherBytes(avx2::Bytes bytes,
                                                           const Classes& classes)
{
    return avx2::AboveSigned(avx2::Plus(bytes, classes.digitsDown), classes.lastDigit);
}

QUELVAR_AVX2_INTEGERS_TARGET inline avx2::Bytes BlankBytes(avx2::Bytes bytes,
                                                           const Classes& classes)
{
    return avx2::Equal(avx2::Lookup(classes.blankOfNibble, bytes), bytes);
}

QUELVAR_AVX2_INTEGERS_TARGET inline Masks Classify(const unsigned char* window,
                                                   const Classes& classes)
{
    const avx2::Bytes low = avx2::Load(window);
    const avx2::Bytes high = avx2::Load(window + 32);
    return {Bits(OtherBytes(low, classes), OtherBytes(high, classes)),
            ~Bits(BlankBytes(low, classes), BlankBytes(high, classes)),
            Bits(avx2::Equal(low, classes.minus), avx2::Equal(high, classes.minus))};
}

// The value of the `count` digits, at most 19, that end before `stop`, of
// which the 32 bytes before `stop` are readable: pairs of digits, then
// fours, then eights, and the eights two by two in each 64-bit lane, of
// which the first lane, with digits 0 to 15, holds at most three, and the
// third digits 16 to 31.
QUELVAR_AVX2_INTEGERS_TARGET inline std::uint64_t
Magnitude(const unsigned char* stop, std::uint64_t count, const Classes& classes)
{
    const avx2::Bytes digits = avx2::Plus(avx2::Load(stop - 32), classes.digitValues) &
                               avx2::Load(lastBytes.bytes + count);
    // Each pair's first digit is its low byte, weighed 10; and so on up.
    const avx2::Shorts pairs =
        avx2::MultiplyAddBytes(digits, reinterpret_cast<avx2::Bytes>(avx2::Shorts{} + 0x010A));
    const avx2::Ints fours =
        avx2::MultiplyAddShorts(pairs, reinterpret_cast<avx2::Shorts>(avx2::Ints{} + 0x00010064));
    const avx2::Ints eights =
        avx2::MultiplyAddShorts(avx2::PackUnsigned(fours, fours),
                                reinterpret_cast<avx2::Shorts>(avx2::Ints{} + 0x00012710));
    const avx2::UnsignedWords sixteens =
        avx2::MultiplyLow(eights, reinterpret_cast<avx2::Ints>(avx2::Words{} + 100000000)) +
        (reinterpret_cast<avx2::UnsignedWords>(eights) >> 32);
    const std::uint64_t high = sixteens[0];
    const std::uint64_t low = sixteens[2];
    return high * 10000000000000000 + low;
}

// The bits above `count` of 64, less 64 for a count past them, as one
// instruction shifts.
inline std::uint64_t ShiftRight(std::uint64_t bits, std::uint64_t count)
{
    return bits >> (count & 63);
}

// On a strict stream: exactly one space before each token, and none
// before the batch's first (`first`), walked a token at a time.
QUELVAR_AVX2_INTEGERS_TARGET inline std::size_t
TakeOneSpaceApart(const unsigned char*& at, const unsigned char* end, std::int64_t* values,
                  std::size_t count, std::int64_t min, std::int64_t max, bool first)
{
    constexpr std::uint64_t size = windowSize;
    // Bounds in the wrong order take nothing here, and ReadInteger says so.
    if (count == 0 || min > max)
        return 0;
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    std::int64_t* next = values;
    std::int64_t* const last = values + count - 1;
    const unsigned char* window = at;
    const Classes classes = MakeClasses();
    // Leaves `at` at the blank after the last token taken.
    auto taken = [&](std::uint64_t place) {
        at = window + place;
        return static_cast<std::size_t>(next - values);
    };
    // Whether a space must come before the next token.
    bool spaced = !first;
    while (end - window >= windowSize) {
        const Masks masks = Classify(window, classes);
        // The current character's place in the window.
        std::uint64_t place = 0;
        for (;;) {
            if (spaced && window[place] != ' ')
                return taken(place);
            const std::uint64_t start = place + spaced;
            // A start past the window shifts by its remainder, and whatever
            // that gives, the digits start past the window too.
            const std::uint64_t negative = ShiftRight(masks.minus, start) & 1;
            const std::uint64_t digits = start + negative;
            if (digits >= size)
                break;
            const std::uint64_t length = avx2::TrailingZeros(ShiftRight(masks.others, digits));
            const std::uint64_t stop = digits + length;
            if (stop >= size)
                break;
            if ((ShiftRight(masks.filled, stop) & 1) || length - 1 >= integer_syntax::exactDigits ||
                !integer_syntax::IsInteger(negative, length, window[digits]) ||
                !integer_syntax::InSpan(negative, Magnitude(window + stop, length, classes), length,
                                        min, span, *next))
                return taken(place);
            place = stop;
            spaced = true;
            if (next++ == last)
                return taken(place);
        }
        // A token that even a window from the current character cannot hold.
        if (place == 0)
            break;
        window += place;
    }
    return taken(0);
}

// On a stream that is not strict: the tokens' starts (a byte that is no
// blank after one that is, or the window's first) and ends (a blank after
// one that is not) as masks, paired in turn, so that no token's place waits
// for the one before it.
QUELVAR_AVX2_INTEGERS_TARGET inline std::size_t
TakeAnyBlanks(const unsigned char*& at, const unsigned char* end, std::int64_t* values,
              std::size_t count, std::int64_t min, std::int64_t max)
{
    // Bounds in the wrong order take nothing here, and ReadInteger says so.
    if (count == 0 || min > max)
        return 0;
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    std::int64_t* next = values;
    std::int64_t* const last = values + count - 1;
    const unsigned char* window = at;
    const Classes classes = MakeClasses();
    // Leaves `at` at the blank after the last token taken.
    auto taken = [&](std::uint64_t place) {
        at = window + place;
        return static_cast<std::size_t>(next - values);
    };
    while (end - window >= windowSize) {
        const Masks masks = Classify(window, classes);
        std::uint64_t starts = masks.filled & ~(masks.filled << 1);
        std::uint64_t ends = ~masks.filled & (masks.filled << 1);
        // The first byte of any token that is neither a digit nor its
        // leading minus: tokens are taken in turn, and the first to hold it
        // is refused, so that one place tells each token whether it does.
        const std::uint64_t firstOther =
            avx2::TrailingZeros(masks.others & masks.filled & ~(masks.minus & starts));
        // The current character's place in the window.
        std::uint64_t place = 0;
        // Every end in the window has its start there; a token that runs
        // past the window has none.
        for (; ends != 0; starts &= starts - 1, ends &= ends - 1) {
            const std::uint64_t start = avx2::TrailingZeros(starts);
            const std::uint64_t stop = avx2::TrailingZeros(ends);
            const std::uint64_t negative = ShiftRight(masks.minus, start) & 1;
            const std::uint64_t digits = start + negative;
            const std::uint64_t length = stop - digits;
            if (firstOther < stop || length - 1 >= integer_syntax::exactDigits ||
                !integer_syntax::IsInteger(negative, length, window[digits]) ||
                !integer_syntax::InSpan(negative, Magnitude(window + stop, length, classes), length,
                                        min, span, *next))
                return taken(place);
            place = stop;
            if (next++ == last)
                return taken(place);
        }
        // A token that even a window from the current character cannot hold.
        if (place == 0)
            break;
        window += place;
    }
    return taken(0);
}

}  // namespace

bool RunsHere()
{
    static const bool runs = [] {
        // A read made before main may come before the features are found.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2");
    }();
    return runs;
}

QUELVAR_AVX2_INTEGERS_TARGET std::size_t TakeLoose(const unsigned char*& at,
                                                   const unsigned char* end, std::int64_t* values,
                                                   std::size_t count, std::int64_t min,
                                                   std::int64_t max)
{
    return TakeAnyBlanks(at, end, values, count, min, max);
}

QUELVAR_AVX2_INTEGERS_TARGET std::size_t TakeStrict(const unsigned char*& at,
                                                    const unsigned char* end, std::int64_t* values,
                                                    std::size_t count, std::int64_t min,
                                                    std::int64_t max, bool first)
{
    return TakeOneSpaceApart(at, end, values, count, min, max, first);
}

}  // namespace quelvar::avx2_integers

#endif
