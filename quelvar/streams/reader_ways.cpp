// The table of the readers' ways, and the choice among them.
#include "streams/reader_ways.h"

#include "digit_words.h"
#include "streams/avx2_integers.h"
#include "streams/real_steps.h"
#include "streams/sse2_digits.h"

namespace quelvar::reader_ways {

namespace {

// For the ways that need no question to the processor: the build has them or their row is not in
// the table.
bool Always()
{
    return true;
}

// A row is found by reader and name together, since names such as "sse2" recur among readers. Ask
// `runsHere` before calling `use`, which sets the reader's variable without any check.
struct Way {
    std::string_view reader;
    std::string_view name;
    bool (*runsHere)();
    // Puts the way in use.
    void (*use)();
};

// Each reader's ways, narrowest first.
const Way ways[] = {
    {"integer", "slow", Always, [] { integerWay = IntegerWay::Slow; }},
    {"integer", "bytes", Always, [] { integerWay = IntegerWay::Bytes; }},
#ifdef QUELVAR_DIGIT_WORDS
    {"integer", "words", Always, [] { integerWay = IntegerWay::Words; }},
#endif
#ifdef QUELVAR_SSE2_DIGITS
    {"integer", "sse2", Always, [] { integerWay = IntegerWay::Sse2; }},
#endif
    {"integers", "one-by-one", Always, [] { integersWay = IntegersWay::OneByOne; }},
#ifdef QUELVAR_DIGIT_WORDS
    {"integers", "words", Always, [] { integersWay = IntegersWay::Words; }},
#endif
#ifdef QUELVAR_SSE2_DIGITS
    {"integers", "sse2", Always, [] { integersWay = IntegersWay::Sse2; }},
#endif
#ifdef QUELVAR_AVX2_INTEGERS
    {"integers", "avx2", avx2_integers::RunsHere, [] { integersWay = IntegersWay::Avx2; }},
#endif
    {"reals", "one-by-one", Always, [] { realsWay = RealsWay::OneByOne; }},
#ifdef QUELVAR_REAL_WORDS
    {"reals", "words", Always, [] { realsWay = RealsWay::Words; }},
#endif
#ifdef QUELVAR_DECIMAL_VECTORS
    {"reals", "sse2", Always, [] { realsWay = RealsWay::Sse2; }},
#endif
};

// Puts the widest way of `reader` that runs here in use.
bool UseWidest(std::string_view reader)
{
    // Each match replaces the one before, so the last wins and the table's order decides. For
    // "integers" where AVX2 is built but does not run, the "sse2" row is the last to match and
    // stays.
    const Way* widest = nullptr;
    for (const Way& way : ways)
        if (way.reader == reader && way.runsHere())
            widest = &way;
    // Only a reader of unknown name comes here: each known one has a row that runs everywhere.
    if (widest == nullptr)
        return false;
    widest->use();
    return true;
}

}  // namespace

// The widest of each reader, constant-initialised, so that even a read made
// before main finds them.
#if defined(QUELVAR_AVX2_INTEGERS)
IntegerWay integerWay = IntegerWay::Sse2;
// Set without asking RunsHere, as a constant initialiser can not question the processor; so this
// may name a way that does not run here.
IntegersWay integersWay = IntegersWay::Avx2;
#elif defined(QUELVAR_SSE2_DIGITS)
IntegerWay integerWay = IntegerWay::Sse2;
IntegersWay integersWay = IntegersWay::Sse2;
#elif defined(QUELVAR_DIGIT_WORDS)
IntegerWay integerWay = IntegerWay::Words;
IntegersWay integersWay = IntegersWay::Words;
#else
// "bytes" needs nothing of the build, so "slow" is never the starting way.
IntegerWay integerWay = IntegerWay::Bytes;
IntegersWay integersWay = IntegersWay::OneByOne;
#endif
#if defined(QUELVAR_DECIMAL_VECTORS)
// Chosen by macros of its own, apart from the integers' ways.
RealsWay realsWay = RealsWay::Sse2;
#elif defined(QUELVAR_REAL_WORDS)
RealsWay realsWay = RealsWay::Words;
#else
RealsWay realsWay = RealsWay::OneByOne;
#endif

// Keeps the table's order, which is what makes the result narrowest first.
std::vector<std::string_view> WaysHere(std::string_view reader)
{
    std::vector<std::string_view> names;
    for (const Way& way : ways)
        if (way.reader == reader && way.runsHere())
            names.push_back(way.name);
    return names;
}

bool UseWay(std::string_view reader, std::string_view name)
{
    // This asks the processor, so it can differ from the initial value: Sse2 where that was Avx2
    // and AVX2 does not run.
    if (name.empty())
        return UseWidest(reader);
    for (const Way& way : ways) {
        if (way.reader == reader && way.name == name && way.runsHere()) {
            way.use();
            return true;
        }
    }
    // An unknown name, or a way the processor does not run, leaves the way in use as it was.
    return false;
}

}  // namespace quelvar::reader_ways
