// The plain model of the comparison rules against the real compare, on
// seeded random answers and outputs.
//
// Each case is built from its own seed, the run's base seed plus the case's
// number. The base is new on every run and printed; set QUELVAR_MODEL_SEED
// to it to run the same cases again. A failure prints its case's seed; set
// QUELVAR_MODEL_CASE to it to run that case alone.
#include "comparison_model.h"
#include "harness.h"
#include "model_seed.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Random cases ----------------------------------------------------------

class Generator : public model_seed::Random {
public:
    using Random::Random;

    char TokenByte()
    {
        static const std::string odd{'\0', '\v', '\f', '\x1B', '\x7F', '&', '<', '>', '"'};
        switch (Below(6)) {
        case 0:
            return static_cast<char>('a' + Below(26));
        case 1:
            return static_cast<char>('A' + Below(26));
        case 2:
            return static_cast<char>('0' + Below(10));
        case 3:
            return static_cast<char>(128 + Below(128));
        case 4:
            return odd[Below(static_cast<int>(odd.size()))];
        default:
            return static_cast<char>('a' + Below(3));  // so that tokens repeat
        }
    }

    std::string Token()
    {
        std::string token;
        for (int length = 1 + (OneIn(10) ? Below(40) : Below(4)); length > 0; --length)
            token += TokenByte();
        return token;
    }

    std::string Blanks()
    {
        static const char* const runs[] = {" ", " ", "\t", "\n", "\r\n", "\r", "  "};
        std::string blanks;
        for (int count = 1 + Below(3); count > 0; --count)
            blanks += runs[Below(7)];
        return blanks;
    }

    std::string Join(const std::vector<std::string>& tokens)
    {
        std::string text = OneIn(3) ? Blanks() : "";
        for (std::size_t i = 0; i < tokens.size(); ++i)
            text += (i ? Blanks() : "") + tokens[i];
        return text + (OneIn(2) ? Blanks() : "");
    }

    std::string FlipCase(std::string token)
    {
        for (char& c : token)
            if (OneIn(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                c ^= 0x20;
        return token;
    }

    std::string Garbage() { return "\x1A" + Join({Token(), Token()}); }

    // An output made from the answer's tokens by a few random changes.
    std::string Derive(std::vector<std::string> tokens)
    {
        for (std::string& token : tokens)
            if (OneIn(3))
                token = FlipCase(token);
        if (!tokens.empty() && OneIn(4))
            tokens.resize(static_cast<std::size_t>(Below(static_cast<int>(tokens.size()))));
        if (OneIn(4))
            for (int extra = 1 + Below(3); extra > 0; --extra)
                tokens.push_back(Token());
        std::string output = Join(tokens);
        if (!output.empty() && OneIn(4))
            output[static_cast<std::size_t>(Below(static_cast<int>(output.size())))] =
                OneIn(4) ? ' ' : TokenByte();
        // The case bit of any byte: a letter's other case, or another byte
        // that this bit alone sets apart ('@' and '`', a space and byte 0).
        if (!output.empty() && OneIn(4))
            output[static_cast<std::size_t>(Below(static_cast<int>(output.size())))] ^= 0x20;
        if (OneIn(5))
            output += Garbage();
        return output;
    }

    std::string XmlFlag()
    {
        std::string flag = "-appes";
        for (char& c : flag)
            if (OneIn(2))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return flag;
    }

private:
    std::mt19937_64 random_;
};

std::string Visible(const std::string& bytes)
{
    std::ostringstream shown;
    for (char c : bytes) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '\\')
            shown << c;
        else
            shown << "\\x"
                  << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
    }
    return shown.str();
}

void RunCase(std::uint64_t seed)
{
    Generator random(seed);
    // Now and then a long case, so that the comparison crosses its buffers
    // and canonical forms at their edges.
    int count = random.OneIn(8) ? 0 : random.Below(20);
    if (random.OneIn(40))
        count = 500 + random.Below(3000);
    if (random.OneIn(400))
        count = 20000 + random.Below(20000);
    std::vector<std::string> tokens;
    for (; count > 0; --count)
        tokens.push_back(random.Token());
    std::string answer = random.Join(tokens);
    if (random.OneIn(6))
        answer += random.Garbage();
    std::string output = random.OneIn(8) ? random.Join({random.Token()}) : random.Derive(tokens);

    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", output);
    scratch.Write("ans.txt", answer);
    std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
    model::Form form = static_cast<model::Form>(random.Below(3));
    if (form != model::Form::Console)
        args.push_back("res.txt");
    if (form == model::Form::Xml)
        args.push_back(random.XmlFlag());

    harness::Run run = harness::RunProgram(COMPARE, args, scratch.Dir());
    model::Channels expected = model::Expect(model::Judge(output, answer), form);
    std::optional<std::string> result = scratch.Read("res.txt");
    if (run.out == expected.console && run.exitCode == expected.exitCode &&
        result == expected.result)
        return;
    ADD_FAILURE() << "case " << seed << " (QUELVAR_MODEL_CASE=" << seed << ")\n"
                  << "output: \"" << Visible(output) << "\"\n"
                  << "answer: \"" << Visible(answer) << "\"\n"
                  << "arguments: " << args.size() << "\n"
                  << "stdout: \"" << Visible(run.out) << "\" expected \""
                  << Visible(expected.console) << "\"\n"
                  << "exit code: " << run.exitCode << " expected " << expected.exitCode << "\n"
                  << "result file: \"" << Visible(result.value_or("(none)")) << "\" expected \""
                  << Visible(expected.result.value_or("(none)")) << "\"";
}

constexpr int shards = 8;
constexpr int casesPerShard = 400;

class Model : public testing::TestWithParam<int> {};

TEST_P(Model, AgreesWithCompare)
{
    if (std::getenv("QUELVAR_MODEL_CASE") != nullptr) {
        std::optional<std::uint64_t> only = model_seed::FromEnvironment("QUELVAR_MODEL_CASE");
        if (only && GetParam() == 0)
            RunCase(*only);
        return;
    }
    static const std::uint64_t base = model_seed::Base("QUELVAR_MODEL_SEED");
    RecordProperty("base_seed", std::to_string(base));
    for (int i = 0; i < casesPerShard; ++i)
        RunCase(base + static_cast<std::uint64_t>(GetParam() * casesPerShard + i));
}

INSTANTIATE_TEST_SUITE_P(Shard, Model, testing::Range(0, shards));

}  // namespace
