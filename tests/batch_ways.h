// The batch readers' check against their one-value readers: a batch
// script of the reader probe, run under each way of the batch in turn,
// says what the same values read one by one say.
#ifndef QUELVAR_TESTS_BATCH_WAYS_H
#define QUELVAR_TESTS_BATCH_WAYS_H

#include "harness.h"
#include "streams/reader_ways.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace batch_ways {

// `probe` runs `batch` on `output` under each way of the `reader` entry of
// the ways table, from a file and (but on Windows) through a pipe; each run
// must say `expected` with its exit code. `where` names the case.
inline void ExpectEveryWayToSay(const std::string& probe, std::string_view reader,
                                const std::string& batch, const std::string& output,
                                const harness::Verdict& expected, const std::string& where)
{
    for (std::string_view way : quelvar::reader_ways::WaysHere(reader)) {
        harness::SetEnvironment("READER_PROBE_WAYS", std::string(reader) + "=" + std::string(way));
        harness::Verdict verdict =
            harness::RunVerifier(probe, {batch, output, ""}, harness::ResultForm::None);
        EXPECT_EQ(verdict.out, expected.out) << way << ", " << where;
        EXPECT_EQ(verdict.exitCode, expected.exitCode) << way << ", " << where;
#ifndef _WIN32
        harness::Scratch scratch;
        scratch.Write("in.txt", batch);
        scratch.Write("ans.txt", "");
        harness::Run run;
        {
            harness::FifoWriter feeder(scratch.Path("out.txt"), output);
            run = harness::RunProgram(probe, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
        }
        EXPECT_EQ(run.out, expected.out) << way << " through a pipe, " << where;
        EXPECT_EQ(run.exitCode, expected.exitCode) << way << " through a pipe, " << where;
#endif
    }
    harness::SetEnvironment("READER_PROBE_WAYS", "");
}

}  // namespace batch_ways

#endif
