/*
 * Routes each scanning call to the kernel of one tier, through function pointers held in a table
 * of the tiers built in. The public functions at the end look up the tier in use on each call, and
 * those that take separators also pick the kernel set for them. The first lookup settles on the
 * best tier the processor runs and keeps a pointer to it, which UseScanTier can replace. A change
 * of tier thus takes effect from the next call on.
 */
#include "scan_dispatch.h"

#include "block_scan.h"
#include "scan_kernels.h"

namespace {

// For tiers that need no check at run time. The portable tier has it, so at least one tier passes
// in the loops below.
bool Always()
{
    return true;
}

#if defined(QUELVAR_HAVE_SSSE3)
bool HasSsse3()
{
    // Both are asked for because the kernel is compiled for both: besides the shuffle it counts
    // kept bytes with popcnt, and a processor without either instruction would fault in it.
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
bool HasAvx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}
#endif

// Each tier's kernels for both sets of separators.
template <template <Separators> class Kernels>
constexpr ScanTier Tier(const char* name, bool (*runsHere)(), LineKernels lines)
{
    // The two kernel sets are found by the numeric value of Separators, so their order here must
    // match that of the enumerators.
    return {
        name,
        runsHere,
        {Kernels<Separators::FourBlanks>::kernels, Kernels<Separators::SystemWhitespace>::kernels},
        lines};
}

template <Separators s> struct Portable {
    // The initialisers go by position, in the member order of ScanKernels. alikePrefix and
    // commonTokenLength have the same type, so swapping those two would still compile and give
    // wrong results.
    static constexpr ScanKernels kernels{
        AlikePrefixKernels<s>::Portable, TrailingTokenKernels<s>::Portable,
        TokenStartKernels<s>::Portable,  SameBytesKernels<s>::Portable,
        CommonTokenKernels<s>::Portable, NormalizeKernels<s>::Portable};
};

// SSE2 has no byte shuffle, so its tier writes the canonical form with the
// portable kernel; SSSE3 adds that alone.
#if defined(QUELVAR_HAVE_SSE2)
template <Separators s> struct Sse2 {
    static constexpr ScanKernels kernels{
        AlikePrefixKernels<s>::Sse2, TrailingTokenKernels<s>::Sse2, TokenStartKernels<s>::Sse2,
        SameBytesKernels<s>::Sse2,   CommonTokenKernels<s>::Sse2,   NormalizeKernels<s>::Portable};
};
#endif

#if defined(QUELVAR_HAVE_SSSE3)
template <Separators s> struct Ssse3 {
    static constexpr ScanKernels kernels{AlikePrefixKernels<s>::Sse2, TrailingTokenKernels<s>::Sse2,
                                         TokenStartKernels<s>::Sse2,  SameBytesKernels<s>::Sse2,
                                         CommonTokenKernels<s>::Sse2, NormalizeKernels<s>::Ssse3};
};
#endif

#if defined(QUELVAR_HAVE_AVX2)
template <Separators s> struct Avx2 {
    static constexpr ScanKernels kernels{AlikePrefixKernels<s>::Avx2, TrailingTokenKernels<s>::Avx2,
                                         TokenStartKernels<s>::Avx2,  SameBytesKernels<s>::Avx2,
                                         CommonTokenKernels<s>::Avx2, NormalizeKernels<s>::Avx2};
};
#endif

// Narrowest first.
const ScanTier tiers[] = {
    Tier<Portable>("portable", Always, {line_form::Portable, line_feeds::Portable}),
#if defined(QUELVAR_HAVE_SSE2)
    Tier<Sse2>("sse2", Always, {line_form::Sse2, line_feeds::Sse2}),
#endif
#if defined(QUELVAR_HAVE_SSSE3)
    Tier<Ssse3>("ssse3", HasSsse3, {line_form::Ssse3, line_feeds::Sse2}),
#endif
#if defined(QUELVAR_HAVE_AVX2)
    Tier<Avx2>("avx2", HasAvx2, {line_form::Avx2, line_feeds::Avx2}),
#endif
};

const ScanTier& BestTier()
{
    // The last tier that runs wins, which makes the order of the table matter. With SSSE3 but no
    // AVX2, in a build that has all four, best moves from portable to sse2 to ssse3 and stays
    // there.
    const ScanTier* best = &tiers[0];
    for (const ScanTier& tier : tiers)
        if (tier.runsHere())
            best = &tier;
    return *best;
}

// Constant-initialised, so that even a call made before main finds it.
const ScanTier* inUse = nullptr;

}  // namespace

const ScanTier& ScanTierInUse()
{
    if (inUse == nullptr)
        inUse = &BestTier();
    // The reference is to an entry of the constant table, so it stays valid after UseScanTier, but
    // then still names the earlier tier.
    return *inUse;
}

std::vector<std::string_view> ScanTiersHere()
{
    std::vector<std::string_view> names;
    for (const ScanTier& tier : tiers)
        if (tier.runsHere())
            names.push_back(tier.name);
    return names;
}

bool UseScanTier(std::string_view name)
{
    if (name.empty()) {
        inUse = &BestTier();
        return true;
    }
    for (const ScanTier& tier : tiers) {
        // The name is compared by its characters. The processor check keeps a tier from being put
        // in use whose instructions would fault here.
        if (tier.name == name && tier.runsHere()) {
            inUse = &tier;
            return true;
        }
    }
    // An unknown name, or a tier that can't run here, leaves the choice as it was.
    return false;
}

namespace {

const ScanKernels& KernelsInUse(Separators separators)
{
    return ScanTierInUse().kernels[static_cast<int>(separators)];
}

}  // namespace

std::size_t AlikePrefix(Separators separators, const unsigned char* a, const unsigned char* b,
                        std::size_t size)
{
    return KernelsInUse(separators).alikePrefix(a, b, size);
}

std::size_t TrailingTokenLength(Separators separators, const unsigned char* block, std::size_t size)
{
    return KernelsInUse(separators).trailingTokenLength(block, size);
}

std::size_t CountTokenStarts(Separators separators, const unsigned char* block, std::size_t size,
                             bool afterBlank)
{
    return KernelsInUse(separators).countTokenStarts(block, size, afterBlank);
}

SameBytes CommonPrefixAndStarts(Separators separators, const unsigned char* a,
                                const unsigned char* b, std::size_t size, bool afterBlank)
{
    return KernelsInUse(separators).sameBytes(a, b, size, afterBlank);
}

std::size_t CommonTokenLength(Separators separators, const unsigned char* a, const unsigned char* b,
                              std::size_t size)
{
    return KernelsInUse(separators).commonTokenLength(a, b, size);
}

Normalized Normalize(Separators separators, const unsigned char* text, std::size_t size,
                     unsigned char* out, std::size_t limit, bool afterBlank)
{
    return KernelsInUse(separators).normalize(text, size, out, limit, afterBlank);
}

LineForm WriteLineForm(const unsigned char* text, std::size_t size, unsigned char* out,
                       LineChunk* chunks, std::size_t limit)
{
    return ScanTierInUse().lines.lineForm(text, size, out, chunks, limit);
}

LineFeeds FindLineFeeds(const unsigned char* bytes, std::size_t size)
{
    return ScanTierInUse().lines.lineFeeds(bytes, size);
}
