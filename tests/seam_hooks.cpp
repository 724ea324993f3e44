// Linked into the test programs built on the library's platform seam: the
// console attributes and the tone of a run are written into standard output
// where they happen, as "{10}" and "{beep}", between the bytes written
// there, so that a test sees their order with no console; and the reads of
// one file can be made to fail half way.
//
// QUELVAR_TEST_READ_ERROR=OFFSET:NAME makes the reads of the file NAME
// deliver its first OFFSET bytes and then fail, however large the reads the
// library asks for.
// QUELVAR_TEST_READ_AGAIN_ERROR=COUNT:NAME lets the first COUNT positional
// reads of NAME through and makes every later one find the file cut short.
// QUELVAR_TEST_WRITE_ERROR=CALL:TEXT makes CALL (close, write or rename)
// fail for every file written whose name holds TEXT; the close and the
// write still happen.
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

// COUNT:NAME or CALL:TEXT from the environment; empty when it is not set.
std::pair<std::string, std::string> Setting(const char* variable)
{
    const char* value = std::getenv(variable);
    std::string setting = value != nullptr ? value : "";
    std::size_t colon = setting.find(':');
    if (colon == std::string::npos)
        return {};
    return {setting.substr(0, colon), setting.substr(colon + 1)};
}

std::ptrdiff_t ReadAgainCutShort(File file, std::uint64_t offset, unsigned char* buffer,
                                 std::size_t size)
{
    static const std::pair<std::string, std::string> setting =
        Setting("QUELVAR_TEST_READ_AGAIN_ERROR");
    static std::uint64_t calls = 0;
    if (setting.second.empty() || !IsFileNamed(file, setting.second))
        return ReadAt(file, offset, buffer, size);
    if (calls++ < std::stoull(setting.first))
        return ReadAt(file, offset, buffer, size);
    return 0;
}

// The files written whose name holds the text, by handle.
const std::pair<std::string, std::string>& WriteError()
{
    static const std::pair<std::string, std::string> setting = Setting("QUELVAR_TEST_WRITE_ERROR");
    return setting;
}

std::vector<File>& Doomed()
{
    static std::vector<File> files;
    return files;
}

bool IsDoomed(File file, const char* call)
{
    return WriteError().first == call &&
           std::find(Doomed().begin(), Doomed().end(), file) != Doomed().end();
}

File CreateNewMarked(const std::string& name, bool& taken)
{
    File file = CreateNew(name, taken);
    if (!WriteError().second.empty() && name.find(WriteError().second) != std::string::npos)
        Doomed().push_back(file);
    return file;
}

bool WriteAllFailing(File file, std::string_view bytes)
{
    bool written = WriteAll(file, bytes);
    return written && !IsDoomed(file, "write");
}

bool CloseFailing(File file)
{
    bool failed = IsDoomed(file, "close");
    bool closed = Close(file);
    Doomed().erase(std::remove(Doomed().begin(), Doomed().end(), file), Doomed().end());
    return closed && !failed;
}

bool RenameFailing(const std::string& from, const std::string& to)
{
    if (WriteError().first == "rename" && from.find(WriteError().second) != std::string::npos)
        return false;
    return Rename(from, to);
}

// Before main, and so before StartUp reads anything.
[[maybe_unused]] const bool installed = [] {
    seam.SetTextAttribute = RecordAttribute;
    seam.Beep = RecordBeep;
    seam.Read = ReadFailingHalfWay;
    seam.ReadAt = ReadAgainCutShort;
    seam.CreateNew = CreateNewMarked;
    seam.WriteAll = WriteAllFailing;
    seam.Close = CloseFailing;
    seam.Rename = RenameFailing;
    return true;
}();

}  // namespace
