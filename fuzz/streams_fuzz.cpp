// Fuzzing the stream layer: a script of stream operations, taken from the
// fuzzer's bytes, runs on the output stream over a file of the remaining
// bytes, and every result is held against a plain index into those bytes.
//
// Input: byte 0 is the length of the script, the script follows, the rest is
// the file. A script byte's low three bits pick the operation, its high five
// bits a set of bytes (or, for Consume, a count); ReadToken takes its stop
// set from the next script byte. A script of odd length runs on the stream
// reopened to read on demand, which must deliver the same.
#include "fuzz_run.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quelvar;

namespace {

CharSet Where(bool (*member)(int byte))
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        if (member(byte))
            bytes += static_cast<char>(byte);
    return CharSet(bytes);
}

// Thirty-two sets, among them the awkward ones: none, every byte, sets
// holding the end marker, sets of one byte.
CharSet SetNumber(int number)
{
    static const CharSet end(std::string_view("\x1A", 1));
    static const CharSet sets[32] = {
        CharSet(),
        Blanks,
        Where([](int) { return true; }),
        Blanks | end,
        end,
        CharSet("0123456789"),
        Where([](int b) { return b >= 'a' && b <= 'z'; }),
        Where([](int b) { return b >= 128; }),
        Where([](int b) { return (b & 1) != 0; }),
        Where([](int b) { return (b & 2) != 0; }),
        Where([](int b) { return (b & 4) != 0; }),
        Where([](int b) { return (b & 8) != 0; }),
        Where([](int b) { return (b & 16) != 0; }),
        Where([](int b) { return (b & 32) != 0; }),
        Where([](int b) { return (b & 64) != 0; }),
        Where([](int b) { return (b & 128) != 0; }),
        Where([](int b) { return (b & 1) == 0; }),
        Where([](int b) { return (b & 2) == 0; }),
        Where([](int b) { return (b & 4) == 0; }),
        Where([](int b) { return (b & 8) == 0; }),
        Where([](int b) { return (b & 16) == 0; }),
        Where([](int b) { return (b & 32) == 0; }),
        Where([](int b) { return (b & 64) == 0; }),
        Where([](int b) { return b < 32; }),
        CharSet(std::string_view("\0", 1)),
        CharSet(" "),
        CharSet("\n"),
        CharSet("\t\n\r"),
        CharSet("a"),
        CharSet(std::string_view("\x1A ", 2)),
        Where([](int b) { return b != 9 && b != 10 && b != 13 && b != 32; }),
        Where([](int b) { return b != 26 && b != 'a'; }),
    };
    return sets[number & 31];
}

// What the script and the file are for the run under way.
std::string_view script;
std::string_view content;  // the file up to its first byte 26
int expectedExit;
std::string expectedConsole;

// Runs the script against the stream and the model, then ends the run with
// an accepted verdict, which the library turns into extra output when more
// than blanks are left.
void RunScript()
{
    InStream& stream = outputStream;
    if (script.size() % 2 == 1) {
        stream.ReadOnDemand();
        stream.Open(std::string(stream.Name()), OutputFile);
    }
    std::size_t at = 0;  // the model: the index of the current character
    auto current = [&] {
        return at < content.size() ? static_cast<unsigned char>(content[at]) : EndMarker;
    };
    auto skip = [&](const CharSet& set) {
        while (at < content.size() && set.Contains(current()))
            ++at;
    };

    for (std::size_t i = 0; i < script.size(); ++i) {
        unsigned char command = static_cast<unsigned char>(script[i]);
        CharSet set = SetNumber(command >> 3);
        switch (command & 7) {
        case 0: {
            unsigned char expected = current();
            fuzz::Check(stream.Advance() == expected, "Advance");
            at = std::min(at + 1, content.size());
            break;
        }
        case 1:
            fuzz::Check(stream.Current() == current(), "Current");
            break;
        case 2:
            fuzz::Check(stream.AtEnd() == (at == content.size()), "AtEnd");
            break;
        case 3:
            stream.SkipChars(set);
            skip(set);
            break;
        case 4:
            skip(Blanks);
            fuzz::Check(stream.AtEndAfterBlanks() == (at == content.size()), "AtEndAfterBlanks");
            break;
        case 5:
        case 6: {
            CharSet stop = Blanks;
            if ((command & 7) == 5 && i + 1 < script.size())
                stop = SetNumber(static_cast<unsigned char>(script[++i]) >> 3);
            if ((command & 7) == 6)
                set = Blanks;
            skip(set);
            if (at == content.size() && !stop.Contains(EndMarker)) {
                expectedExit = 2;
                expectedConsole = "wrong output format Unexpected end-of-file \r\n";
            }
            std::size_t start = at;
            while (at < content.size() && !stop.Contains(current()))
                ++at;
            std::string token = stream.ReadToken(set, stop);
            fuzz::Check(expectedExit == 0, "ReadToken at the end returned");
            fuzz::Check(token == content.substr(start, at - start), "ReadToken: " + token);
            break;
        }
        case 7: {
            std::string_view ahead = stream.Peek();
            fuzz::Check(ahead.empty() == (at == content.size()), "Peek at the end");
            fuzz::Check(ahead == content.substr(at, ahead.size()), "Peek");
            std::size_t count = (command >> 3) % (ahead.size() + 1);
            stream.Consume(count);
            at += count;
            break;
        }
        }
    }
    skip(Blanks);
    bool accepted = at == content.size();
    expectedExit = accepted ? 0 : 2;
    expectedConsole =
        accepted ? "ok  \r\n" : "wrong output format Extra information in output file \r\n";
    ReportVerdict(Accepted, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t scriptSize = std::min<std::size_t>(data[0], size - 1);
    script = bytes.substr(1, scriptSize);
    std::string_view file = bytes.substr(1 + scriptSize);
    content = file.substr(0, file.find('\x1A'));
    expectedExit = 0;
    expectedConsole.clear();

    std::string empty = fuzz::WriteFile("in.txt", "");
    fuzz::Verdict verdict = fuzz::Run({empty, fuzz::WriteFile("out.txt", file), empty}, RunScript);
    fuzz::Check(verdict.exitCode == expectedExit, "exit code " + std::to_string(verdict.exitCode));
    fuzz::Check(verdict.console == expectedConsole, "console: " + verdict.console);
    return 0;
}
