// The settings of READER_PROBE_WAYS under which a reader test runs a
// script: each way of the integer readers and of the batch of reals that
// this build and processor run, made in turn the widest the probe takes.
#ifndef QUELVAR_TESTS_READER_PROBE_WAYS_H
#define QUELVAR_TESTS_READER_PROBE_WAYS_H

#include "streams/reader_ways.h"

#include <string>
#include <string_view>
#include <vector>

namespace reader_probe_ways {

// A script that reads no integer and no batch of reals runs once, the way
// the probe chooses.
inline std::vector<std::string> WaysFor(const std::string& script)
{
    std::vector<std::string> ways;
    if (script.find("reals") != std::string::npos)
        for (std::string_view way : quelvar::reader_ways::WaysHere("reals"))
            ways.push_back("reals=" + std::string(way));
    if (script.find("int") == std::string::npos)
        return ways.empty() ? std::vector<std::string>{""} : ways;
    for (std::string_view way : quelvar::reader_ways::WaysHere("integer"))
        ways.push_back("integer=" + std::string(way));
    if (script.find("ints") != std::string::npos)
        for (std::string_view way : quelvar::reader_ways::WaysHere("integers"))
            ways.push_back("integers=" + std::string(way));
    return ways;
}

}  // namespace reader_probe_ways

#endif
