// The 256-bit operations that the AVX2 window of ReadIntegers uses, on the
// compilers' own vector types and builtins rather than <immintrin.h>: that
// header switches the compiler's target for every instruction set it
// declares, and a checker built from the one header would pay more than
// half a second for it. Only what the window needs; each function is named
// by what it does, and each stands for one instruction.
#ifndef QUELVAR_STREAMS_AVX2_VECTORS_H
#define QUELVAR_STREAMS_AVX2_VECTORS_H

#include <cstdint>
#include <cstring>

namespace quelvar::avx2 {

#define QUELVAR_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))

using Bytes = char __attribute__((vector_size(32)));
using SignedBytes = signed char __attribute__((vector_size(32)));
using UnsignedBytes = unsigned char __attribute__((vector_size(32)));
using Shorts = short __attribute__((vector_size(32)));
using Ints = int __attribute__((vector_size(32)));
using Words = long long __attribute__((vector_size(32)));
using UnsignedWords = unsigned long long __attribute__((vector_size(32)));

// 32 bytes from anywhere.
QUELVAR_AVX2_TARGET inline Bytes Load(const unsigned char* bytes)
{
    Bytes vector;
    std::memcpy(&vector, bytes, sizeof vector);
    return vector;
}

QUELVAR_AVX2_TARGET inline Bytes Repeat(char byte)
{
    return Bytes{} + byte;
}

// `vector` as a value the compiler cannot see into: a constant made so
// before a loop stays in its register, where the compiler would otherwise
// build it again in every pass or trade its comparison for a longer one.
QUELVAR_AVX2_TARGET inline Bytes Opaque(Bytes vector)
{
    __asm__("" : "+x"(vector));
    return vector;
}

// Each byte less `byte`, modulo 256.
QUELVAR_AVX2_TARGET inline Bytes Less(Bytes a, unsigned char byte)
{
    return reinterpret_cast<Bytes>(reinterpret_cast<UnsignedBytes>(a) - byte);
}

// 0xFF where the bytes are equal, 0 elsewhere.
QUELVAR_AVX2_TARGET inline Bytes Equal(Bytes a, Bytes b)
{
    return reinterpret_cast<Bytes>(a == b);
}

// 0xFF where the byte, taken unsigned, is above `limit`.
QUELVAR_AVX2_TARGET inline Bytes Above(Bytes a, unsigned char limit)
{
    return reinterpret_cast<Bytes>(reinterpret_cast<UnsignedBytes>(a) > limit);
}

// 0xFF where the byte of `a`, taken signed, is above that of `b`.
QUELVAR_AVX2_TARGET inline Bytes AboveSigned(Bytes a, Bytes b)
{
    return reinterpret_cast<Bytes>(reinterpret_cast<SignedBytes>(a) >
                                   reinterpret_cast<SignedBytes>(b));
}

// Each byte of `a` plus that of `b`, modulo 256.
QUELVAR_AVX2_TARGET inline Bytes Plus(Bytes a, Bytes b)
{
    return reinterpret_cast<Bytes>(reinterpret_cast<UnsignedBytes>(a) +
                                   reinterpret_cast<UnsignedBytes>(b));
}

// The top bit of each byte, the first byte the lowest bit.
QUELVAR_AVX2_TARGET inline std::uint32_t TopBits(Bytes bytes)
{
    return static_cast<std::uint32_t>(__builtin_ia32_pmovmskb256(bytes));
}

// In each 16-byte half, the byte of `table` that each byte's low nibble
// picks; 0 where the byte's top bit is set.
QUELVAR_AVX2_TARGET inline Bytes Lookup(Bytes table, Bytes bytes)
{
    return __builtin_ia32_pshufb256(table, bytes);
}

// Each pair of unsigned bytes of `a` times the signed bytes of `b`, summed.
QUELVAR_AVX2_TARGET inline Shorts MultiplyAddBytes(Bytes a, Bytes b)
{
    return __builtin_ia32_pmaddubsw256(a, b);
}

// Each pair of shorts of `a` times those of `b`, summed.
QUELVAR_AVX2_TARGET inline Ints MultiplyAddShorts(Shorts a, Shorts b)
{
    return __builtin_ia32_pmaddwd256(a, b);
}

// The ints of `a` and then of `b`, in each 16-byte half, narrowed to
// unsigned shorts.
QUELVAR_AVX2_TARGET inline Shorts PackUnsigned(Ints a, Ints b)
{
    return __builtin_ia32_packusdw256(a, b);
}

// The low 32 bits of each 64-bit lane of `a` times those of `b`.
QUELVAR_AVX2_TARGET inline UnsignedWords MultiplyLow(Ints a, Ints b)
{
    return reinterpret_cast<UnsignedWords>(__builtin_ia32_pmuludq256(a, b));
}

// The trailing zeros of `bits`: 64 when there is none.
QUELVAR_AVX2_TARGET inline std::uint64_t TrailingZeros(std::uint64_t bits)
{
    return __builtin_ia32_tzcnt_u64(bits);
}

// The `count` low bits of `bits`: all of them for a count of 64 or more.
QUELVAR_AVX2_TARGET inline std::uint64_t LowBits(std::uint64_t bits, unsigned count)
{
    return __builtin_ia32_bzhi_di(bits, count);
}

}  // namespace quelvar::avx2

#endif
