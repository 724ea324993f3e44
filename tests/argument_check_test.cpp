// The callable that StartUp takes for its check of the extra arguments, and
// the library's other callables passed down a call: what each kind of
// callable becomes, and when it is empty.
#include <quelvar/quelvar.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace {

using quelvar::ArgumentCheck;
using quelvar::Convention;

// What a verifier passes to StartUp: RefuseExtraArguments, a function of
// its own, a lambda, or nothing.
static_assert(std::is_invocable_v<decltype(&quelvar::StartUp), int, char**, Convention,
                                  decltype(&quelvar::RefuseExtraArguments)>);
static_assert(
    std::is_invocable_v<decltype(&quelvar::StartUp), int, char**, Convention, std::nullptr_t>);
static_assert(std::is_convertible_v<void (&)(), ArgumentCheck>);
// Only what can be called with no argument.
static_assert(!std::is_convertible_v<void (*)(int), ArgumentCheck>);
static_assert(!std::is_convertible_v<int, ArgumentCheck>);

int calls = 0;

void CountCall()
{
    ++calls;
}

struct Counter {
    int count = 0;
    void operator()() { ++count; }
};

TEST(ArgumentCheck, EveryKindOfCallableIsCalledOnce)
{
    calls = 0;
    int captured = 0;
    Counter counter;
    void (*pointer)() = CountCall;
    auto capturing = [&captured] { ++captured; };
    struct Case {
        const char* name;
        ArgumentCheck check;
        const int& count;
    };
    const Case cases[] = {
        {"function", CountCall, calls},
        {"function pointer", pointer, calls},
        {"lambda without captures", [] { ++calls; }, calls},
        {"lambda with captures", capturing, captured},
        {"object", counter, counter.count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = c.count;
        ASSERT_TRUE(c.check);
        c.check();
        EXPECT_EQ(c.count, before + 1);
    }
}

TEST(ArgumentCheck, NothingAndANullFunctionPointerAreEmpty)
{
    void (*none)() = nullptr;
    EXPECT_FALSE(ArgumentCheck());
    EXPECT_FALSE(ArgumentCheck(nullptr));
    EXPECT_FALSE(ArgumentCheck(none));
    EXPECT_TRUE(ArgumentCheck(CountCall));
}

// The callable is referred to, not copied: a change to it after the
// reference was made is what the call sees.
TEST(ArgumentCheck, TheCallableIsReferredToNotCopied)
{
    int seen = 0;
    int value = 1;
    auto read = [&seen, &value] { seen = value; };
    ArgumentCheck check = read;
    value = 2;
    check();
    EXPECT_EQ(seen, 2);
}

// A channel's writer that tells whether it wrote is taken where a writer
// that tells nothing is asked for, and gets every argument.
TEST(CallableRef, AResultIsDroppedWhereNoneIsAskedForAndArgumentsPassThrough)
{
    std::string written;
    auto sink = [&written](std::string_view bytes) {
        written += bytes;
        return true;
    };
    quelvar::detail::CallableRef<bool(std::string_view)> telling = sink;
    quelvar::detail::CallableRef<void(std::string_view)> silent = telling;
    EXPECT_TRUE(telling("ab"));
    silent("cd");
    EXPECT_EQ(written, "abcd");
}

}  // namespace
