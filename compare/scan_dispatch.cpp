#include "scan_dispatch.h"

#include "block_scan.h"
#include "scan_kernels.h"

namespace {

bool Always()
{
    return true;
}

#if defined(QUELVAR_HAVE_SSSE3)
bool HasSsse3()
{
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
bool HasAvx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}
#endif

// Narrowest first. SSE2 has no byte shuffle, so its tier writes the
// canonical form with the portable kernel; SSSE3 adds that alone.
const ScanTier tiers[] = {
    {"portable", Always, alike_prefix::Portable, trailing_token::Portable, token_starts::Portable,
     same_bytes::Portable, normalize::Portable, line_form::Portable, line_feeds::Portable},
#if defined(QUELVAR_HAVE_SSE2)
    {"sse2", Always, alike_prefix::Sse2, trailing_token::Sse2, token_starts::Sse2, same_bytes::Sse2,
     normalize::Portable, line_form::Sse2, line_feeds::Sse2},
#endif
#if defined(QUELVAR_HAVE_SSSE3)
    {"ssse3", HasSsse3, alike_prefix::Sse2, trailing_token::Sse2, token_starts::Sse2,
     same_bytes::Sse2, normalize::Ssse3, line_form::Ssse3, line_feeds::Sse2},
#endif
#if defined(QUELVAR_HAVE_AVX2)
    {"avx2", HasAvx2, alike_prefix::Avx2, trailing_token::Avx2, token_starts::Avx2,
     same_bytes::Avx2, normalize::Avx2, line_form::Avx2, line_feeds::Avx2},
#endif
};

const ScanTier& BestTier()
{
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
        if (tier.name == name && tier.runsHere()) {
            inUse = &tier;
            return true;
        }
    }
    return false;
}

std::size_t AlikePrefix(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    return ScanTierInUse().alikePrefix(a, b, size);
}

std::size_t TrailingTokenLength(const unsigned char* block, std::size_t size)
{
    return ScanTierInUse().trailingTokenLength(block, size);
}

std::size_t CountTokenStarts(const unsigned char* block, std::size_t size, bool afterBlank)
{
    return ScanTierInUse().countTokenStarts(block, size, afterBlank);
}

SameBytes CommonPrefixAndStarts(const unsigned char* a, const unsigned char* b, std::size_t size,
                                bool afterBlank)
{
    return ScanTierInUse().sameBytes(a, b, size, afterBlank);
}

Normalized Normalize(const unsigned char* text, std::size_t size, unsigned char* out,
                     std::size_t limit, bool afterBlank)
{
    return ScanTierInUse().normalize(text, size, out, limit, afterBlank);
}

LineForm WriteLineForm(const unsigned char* text, std::size_t size, unsigned char* out,
                       LineChunk* chunks, std::size_t limit)
{
    return ScanTierInUse().lineForm(text, size, out, chunks, limit);
}

LineFeeds FindLineFeeds(const unsigned char* bytes, std::size_t size)
{
    return ScanTierInUse().lineFeeds(bytes, size);
}
