// guess: the contestant guesses a secret number from 1 to 1000 in at most
// 10 guesses, one integer on a line of its own each, and flushes; the
// interactor answers each guess with "lower", "higher" or "correct" on a
// line of its own, and after "correct" the contestant exits: anything but
// blanks that it writes after "correct" is a wrong answer.
//
// The test's input is one line: "fixed N" (the secret is N), "random S" (a
// secret drawn by a generator seeded with S, any integer, reduced modulo
// 2^64) or "adaptive S" (no secret is fixed: each answer keeps as many
// numbers possible as it can, the larger side, a tie broken by the
// generator seeded with S, and "correct" comes only when the guess is the
// one number left; a binary search still needs at most 10 guesses).
//
// Built for the ICPC package format's interactive problems, for CMS's
// communication tasks and for ejudge's interactive problems from this one
// source, with GUESS_CONVENTION naming the convention.
#include <quelvar/quelvar.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>

using namespace quelvar;

#ifndef GUESS_CONVENTION
#define GUESS_CONVENTION IcpcInteractive
#endif

namespace {

constexpr int lowest = 1;
constexpr int highest = 1000;
constexpr int mostGuesses = 10;

enum class Reply { Lower, Higher, Correct };

// The jury's side of the game: the numbers from low_ to high_ are those
// that every answer so far leaves possible. A fixed secret leaves one.
class Secret {
public:
    // From the test's input; a problem there is the jury's, a Fail.
    static Secret Read()
    {
        std::string mode = inputStream.ReadToken(Blanks, Blanks);
        Secret secret;
        if (mode == "fixed") {
            secret.low_ = secret.high_ = static_cast<int>(ReadNumber(lowest, highest));
        } else if (mode == "random" || mode == "adaptive") {
            secret.generator_.seed(ReadSeed());
            if (mode == "random") {
                // Not std::uniform_int_distribution, whose numbers differ
                // between standard libraries: a test draws the same secret
                // wherever it runs.
                int drawn = lowest + static_cast<int>(secret.generator_() % highest);
                secret.low_ = secret.high_ = drawn;
            }
        } else {
            inputStream.Report(Fail, "expected fixed, random or adaptive, found " + mode);
        }
        if (!inputStream.AtEndAfterBlanks())
            inputStream.Report(Fail, "more than one line");
        return secret;
    }

    Reply Answer(int guess)
    {
        if (guess == low_ && guess == high_)
            return Reply::Correct;
        if (guess < low_)
            return Reply::Higher;
        if (guess > high_)
            return Reply::Lower;
        // Only an adaptive secret gets here: keep the larger side.
        int below = guess - low_;
        int above = high_ - guess;
        bool lower = below > above || (below == above && generator_() % 2 == 0);
        if (lower)
            high_ = guess - 1;
        else
            low_ = guess + 1;
        return lower ? Reply::Lower : Reply::Higher;
    }

private:
    static std::uint64_t ReadNumber(std::uint64_t low, std::uint64_t high)
    {
        std::string token = inputStream.ReadToken(Blanks, Blanks);
        std::uint64_t value = 0;
        const char* end = token.data() + token.size();
        auto [stop, error] = std::from_chars(token.data(), end, value);
        if (error != std::errc() || stop != end || value < low || value > high)
            inputStream.Report(Fail, "expected a number from " + std::to_string(low) + " to " +
                                         std::to_string(high) + ", found " + token);
        return value;
    }

    // Any integer: an optional minus sign and digits, as many as it has,
    // taken modulo 2^64, so that a negative seed is its two's complement.
    static std::uint64_t ReadSeed()
    {
        std::string token = inputStream.ReadToken(Blanks, Blanks);
        bool negative = !token.empty() && token[0] == '-';
        std::size_t first = negative ? 1 : 0;
        if (token.size() == first ||
            token.find_first_not_of("0123456789", first) != std::string::npos)
            inputStream.Report(Fail, "expected an integer seed, found " + token);
        std::uint64_t seed = 0;
        for (std::size_t i = first; i < token.size(); ++i)
            seed = seed * 10 + static_cast<std::uint64_t>(token[i] - '0');
        return negative ? 0 - seed : seed;
    }

    int low_ = lowest;
    int high_ = highest;
    std::mt19937_64 generator_;
};

std::string Guesses(int count)
{
    return std::to_string(count) + (count == 1 ? " guess" : " guesses");
}

bool IsDigit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

// The next guess: a line that holds an integer from 1 to 1000 and nothing
// else, its carriage return allowed. Anything else is a wrong answer as
// soon as its first wrong byte has arrived, so no line is held or waited
// for past that byte, which is where the message's quote of it stops.
int ReadGuess(int number)
{
    std::string line;
    while (line.size() < 4 && IsDigit(outputStream.Current()))
        line += static_cast<char>(outputStream.Advance());
    if (outputStream.Current() == '\r')
        line += static_cast<char>(outputStream.Advance());
    unsigned char next = outputStream.Current();
    // A byte 26 from the contestant is a byte like any other here.
    bool ends = next == '\n' || outputStream.AtEnd();
    int value = 0;
    std::from_chars(line.data(), line.data() + line.size(), value);
    if (!ends || value < lowest || value > highest || line[0] == '0') {
        if (!ends)
            line += static_cast<char>(next);
        ReportVerdict(WrongAnswer, "guess " + std::to_string(number) +
                                       ": expected an integer from 1 to 1000 on a line of its "
                                       "own, found \"" +
                                       line + "\"");
    }
    // The line feed: nothing after it is read before the answer goes out.
    outputStream.Advance();
    return value;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::GUESS_CONVENTION, RefuseExtraArguments);
    Secret secret = Secret::Read();
    for (int number = 1;; ++number) {
        if (outputStream.AtEnd())
            ReportVerdict(WrongAnswer, "the output ended after " + Guesses(number - 1) +
                                           ", before the number was found");
        if (number > mostGuesses)
            ReportVerdict(WrongAnswer, "more than 10 guesses");
        int guess = ReadGuess(number);
        Reply reply = secret.Answer(guess);
        if (reply == Reply::Correct) {
            // The last message: the contestant sees the end of the
            // interactor's output, and then its own output must end. A
            // contestant that crashes or loops after it is told so by the
            // testing system, which sees how it ended.
            toContestant << "correct\n";
            toContestant.Close();
            std::string found = "found " + std::to_string(guess) + " in " + Guesses(number);
            if (!outputStream.AtEndAfterBlanks())
                ReportVerdict(WrongAnswer, found + ", then more output");
            ReportVerdict(Accepted, found);
        }
        toContestant << (reply == Reply::Lower ? "lower\n" : "higher\n");
        toContestant.Flush();
    }
}
