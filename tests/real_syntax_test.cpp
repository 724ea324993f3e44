// ParseReal and RealScanner against a plain statement of the syntax and
// the C library's correctly rounded strtod, and WithinTolerance on its
// edges.
#include "real_syntax_model.h"

#include <quelvar/quelvar.h>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

std::optional<double> Expected(const std::string& token)
{
    if (!IsRealSyntax(token))
        return std::nullopt;
    return std::strtod(token.c_str(), nullptr);
}

// The same value, to the bit: -0 is not 0 here.
bool Same(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

std::string RandomToken(std::mt19937_64& random)
{
    static const std::string bytes = "0123456789012345678900000.+-eE";
    std::string token;
    int length = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 60 : 12));
    for (int i = 0; i < length; ++i)
        token += bytes[random() % bytes.size()];
    return token;
}

TEST(ParseReal, AgreesWithTheSyntaxAndStrtod)
{
    std::mt19937_64 random(1);
    int numbers = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string token = RandomToken(random);
        std::optional<double> expected = Expected(token);
        numbers += expected.has_value();
        ASSERT_TRUE(Same(quelvar::ParseReal(token), expected)) << token;
    }
    // The cases must hold numbers too, not only refusals.
    EXPECT_GT(numbers, 20000);
}

// Plain decimals of every length up to past the fast way's 15 digits, with
// the point at every place or none, as the word-at-a-time reader meets
// them: the point in either word or on their edge.
TEST(ParseReal, PlainDecimalsOfEveryShapeAgreeWithStrtod)
{
    std::mt19937_64 random(2);
    for (int count = 1; count <= 18; ++count) {
        for (int point = -1; point <= count; ++point) {
            for (const char* sign : {"", "-", "+"}) {
                for (int i = 0; i < 20; ++i) {
                    std::string token = sign;
                    for (int digit = 0; digit < count; ++digit) {
                        if (digit == point)
                            token += '.';
                        token += static_cast<char>('0' + random() % 10);
                    }
                    if (point == count)
                        token += '.';
                    ASSERT_TRUE(Same(quelvar::ParseReal(token), Expected(token))) << token;
                }
            }
        }
    }
}

// The edges of the exact way: 2^53 and one more, 19 and 20 digits, and
// the powers of ten left at 10^22 and 10^23 either way.
TEST(ParseReal, AgreesWithStrtodOnTheEdgesOfTheExactWay)
{
    const std::string tokens[] = {"9007199254740992",
                                  "9007199254740993",
                                  "9007199254740992e22",
                                  "9007199254740993e-22",
                                  "9007199254740991e-23",
                                  "1e22",
                                  "1e23",
                                  "-1E-22",
                                  "1e-23",
                                  "123.456e20",
                                  "123.456e21",
                                  "0.000000000000000001e3",
                                  "1234567890123456789",
                                  "12345678901234567890",
                                  "0000000000000000000.5",
                                  "-0e22",
                                  "0e9999",
                                  "1e00022",
                                  "1e+0",
                                  "5.e-3",
                                  ".5E+2",
                                  "1e99999"};
    for (const std::string& token : tokens)
        EXPECT_TRUE(Same(quelvar::ParseReal(token), Expected(token))) << token;
}

TEST(ParseReal, TakesTheSameValueInPiecesOfAnySize)
{
    const std::string tokens[] = {"-0.000000000000000000000001234567890123456789e+25",
                                  "9007199254740993.0000000000000000000000000000001",
                                  "123456789012345678901234567890e-400",
                                  "+.5e-3",
                                  "5.",
                                  "1e"};
    for (const std::string& token : tokens) {
        for (std::size_t cut = 0; cut <= token.size(); ++cut) {
            quelvar::RealScanner scanner;
            scanner.Feed(token.substr(0, cut));
            scanner.Feed(token.substr(cut));
            EXPECT_TRUE(Same(scanner.Finish(), Expected(token))) << token << " cut at " << cut;
        }
    }
}

TEST(ParseReal, RoundsTokensOfThousandsOfDigits)
{
    // 2^53 + 1 lies halfway between two doubles: zeros after it, however
    // many, leave it there, to be rounded to the even one; a last 1 moves it
    // past the middle.
    const std::string halfway = "9007199254740993." + std::string(3000, '0');
    EXPECT_EQ(quelvar::ParseReal(halfway), 9007199254740992.0);
    EXPECT_EQ(quelvar::ParseReal(halfway + "1"), 9007199254740994.0);
    // Half the smallest subnormal is 2.47032822920623272...e-324.
    EXPECT_EQ(quelvar::ParseReal("2.4703282292062328e-324"),
              std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(quelvar::ParseReal("2.4703282292062327e-324"), 0.0);
    EXPECT_EQ(quelvar::ParseReal("1" + std::string(400, '0')),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(quelvar::ParseReal("-0." + std::string(400, '0') + "1e400"), -0.1);
    EXPECT_EQ(quelvar::ParseReal("1e99999999999999999999999999"),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(quelvar::ParseReal("1e-99999999999999999999999999"), 0.0);
}

TEST(WithinTolerance, TakesEitherErrorAndRefusesNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double largest = std::numeric_limits<double>::max();
    struct {
        double expected, found, absolute, relative;
        bool within;
    } cases[] = {
        {1, 1.5, 0.5, 0, true},
        {1, 1.5000001, 0.5, 0, false},
        {-8, -10, 0, 0.25, true},
        {-8, -10.0001, 0, 0.25, false},
        {0, 1e-300, 0, 1e9, false},
        {0, -0.0, 0, 0, true},
        {inf, inf, 0, 0, true},
        {inf, -inf, 1, 1, false},
        {1, inf, 1e300, 1e300, false},
        {nan, nan, inf, inf, false},
        {1, nan, inf, inf, false},
        {nan, 1, inf, inf, false},
        // An infinity against a finite value, whatever the tolerance, and
        // against a NaN; a difference that overflows is still compared.
        {inf, 1, inf, inf, false},
        {-inf, -5, inf, inf, false},
        {1, inf, inf, inf, false},
        {nan, inf, inf, inf, false},
        {inf, nan, inf, inf, false},
        {largest, -largest, inf, 0, true},
        {-largest, largest, 0, 1, false},
        // Values of either sign.
        {1, -1, 2, 0, true},
        {1, -1, 1.9, 0, false},
        {-1, 1, 0, 2, true},
        {-1, 1, 0, 1.9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvar::WithinTolerance(c.expected, c.found, c.absolute, c.relative), c.within)
            << c.expected << " " << c.found << " " << c.absolute << " " << c.relative;
}

}  // namespace
