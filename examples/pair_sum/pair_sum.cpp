// pair_sum: the input holds n, then n integers, then a target s. The output
// names two different positions (counted from 1) whose integers add up to s,
// or is -1 when there are none. Any such pair is right, so the output is
// checked against the input; the answer tells only whether a pair exists.
#include <quelvar/quelvar.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

using namespace quelvar;

namespace {

struct Problem {
    std::vector<std::int64_t> numbers;
    std::int64_t target = 0;
};

// The next token as an integer. Anything else is a problem of that stream:
// Report makes it the contestant's presentation error in the output and the
// jury's failure in the input or the answer.
std::int64_t ReadInteger(InStream& stream)
{
    std::string token = stream.ReadToken(Blanks, Blanks);
    std::int64_t value = 0;
    const char* end = token.data() + token.size();
    auto [stop, error] = std::from_chars(token.data(), end, value);
    if (error != std::errc() || stop != end)
        stream.Report(PresentationError, "expected an integer, found " + token);
    return value;
}

Problem ReadProblem()
{
    Problem problem;
    std::int64_t count = ReadInteger(inputStream);
    if (count < 1 || count > 1000000)
        inputStream.Report(Fail, "n out of range");
    problem.numbers.resize(static_cast<std::size_t>(count));
    for (std::int64_t& number : problem.numbers) {
        number = ReadInteger(inputStream);
        if (number < -1000000000 || number > 1000000000)
            inputStream.Report(Fail, "integer out of range");
    }
    problem.target = ReadInteger(inputStream);
    return problem;
}

// Reads -1 or a pair of positions and checks the pair: true for a right pair.
// A wrong pair is a wrong answer in the output and a failure in the answer.
bool ReadPair(InStream& stream, const Problem& problem)
{
    const std::int64_t count = static_cast<std::int64_t>(problem.numbers.size());
    std::int64_t i = ReadInteger(stream);
    if (i == -1)
        return false;
    std::int64_t j = ReadInteger(stream);
    for (std::int64_t position : {i, j})
        if (position < 1 || position > count)
            stream.Report(WrongAnswer, "no position " + std::to_string(position));
    if (i == j)
        stream.Report(WrongAnswer, "position " + std::to_string(i) + " twice");
    std::int64_t sum = problem.numbers[static_cast<std::size_t>(i - 1)] +
                       problem.numbers[static_cast<std::size_t>(j - 1)];
    if (sum != problem.target)
        stream.Report(WrongAnswer, "the sum is " + std::to_string(sum) + ", not " +
                                       std::to_string(problem.target));
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    Problem problem = ReadProblem();
    bool juryFound = ReadPair(answerStream, problem);
    bool found = ReadPair(outputStream, problem);
    if (found && !juryFound)
        ReportVerdict(Fail, "the output holds a pair where the answer has none");
    if (!found && juryFound)
        ReportVerdict(WrongAnswer, "a pair exists");
    ReportVerdict(Accepted, found ? "pair found" : "no pair");
}
