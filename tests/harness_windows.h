// Running a program on Windows while the test looks on: what RunProgram
// does in one step, taken apart for tests that act while the program runs.
#ifndef QUELVAR_TESTS_HARNESS_WINDOWS_H
#define QUELVAR_TESTS_HARNESS_WINDOWS_H

#include "harness.h"

#include <windows.h>

namespace harness {

class Child {
public:
    // Starts `program` with `args` in the directory `dir`, standard input
    // empty. Standard output goes to `output`, an inheritable handle, or
    // else to a pipe that the test reads.
    Child(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
          HANDLE output = nullptr);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Waits until the program has written its first bytes to the pipe.
    void AwaitOutput();

    // Reads the rest of the pipe and waits for the program to end.
    Run Finish();

private:
    bool ReadBlock();

    PROCESS_INFORMATION process_{};
    HANDLE pipe_ = nullptr;
    std::string out_;
};

}  // namespace harness

#endif
