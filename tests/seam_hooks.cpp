// Linked into the test programs built on the library's platform seam: the
// console attributes and the tone of a run are written into standard output
// where they happen, as "{10}" and "{beep}", between the bytes written
// there, so that a test sees their order with no console; and the reads of
// one file can be made to fail half way.
//
// QUELVAR_TEST_READ_ERROR=OFFSET:NAME makes the reads of the file NAME
// deliver its first OFFSET bytes and then fail, however large the reads the
// library asks for.
#include "platform.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using namespace quelvar::platform;

void RecordAttribute(std::uint16_t attribute)
{
    WriteStandardOutput("{" + std::to_string(attribute) + "}");
}

void RecordBeep()
{
    WriteStandardOutput("{beep}");
}

struct ReadError {
    bool set = false;
    std::uint64_t offset = 0;
    std::string name;
    std::uint64_t delivered = 0;
};

ReadError& Failing()
{
    static ReadError failing = [] {
        ReadError error;
        const char* value = std::getenv("QUELVAR_TEST_READ_ERROR");
        if (value == nullptr)
            return error;
        std::string setting = value;
        std::size_t colon = setting.find(':');
        if (colon == std::string::npos)
            return error;
        error.set = true;
        error.offset = std::stoull(setting.substr(0, colon));
        error.name = setting.substr(colon + 1);
        return error;
    }();
    return failing;
}

std::ptrdiff_t ReadFailingHalfWay(File file, unsigned char* buffer, std::size_t size)
{
    ReadError& failing = Failing();
    if (!failing.set || !IsFileNamed(file, failing.name))
        return Read(file, buffer, size);
    if (failing.delivered >= failing.offset)
        return -1;
    std::uint64_t left = failing.offset - failing.delivered;
    std::ptrdiff_t count =
        Read(file, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(size, left)));
    if (count > 0)
        failing.delivered += static_cast<std::uint64_t>(count);
    return count;
}

// Before main, and so before StartUp reads anything.
[[maybe_unused]] const bool installed = [] {
    seam.SetTextAttribute = RecordAttribute;
    seam.Beep = RecordBeep;
    seam.Read = ReadFailingHalfWay;
    return true;
}();

}  // namespace
