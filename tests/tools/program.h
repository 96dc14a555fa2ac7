#pragma once
// Runs a built program of this project as a user would, for end-to-end tests.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace veq::testing {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string tempPath(const std::string& name) { return ::testing::TempDir() + "veq_e2e_" + name; }

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string writeInput(const std::string& name, const std::string& content) {
  const std::string path = tempPath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Runs build/<program> with a shell command line of arguments (already quoted).
inline ProgramResult runProgram(const std::string& program, const std::string& arguments) {
  const char* dir = std::getenv("VEQ_BINARY_DIR");
  if (!dir) {
    ADD_FAILURE() << "VEQ_BINARY_DIR is not set (run through CTest)";
    return {};
  }
  // Tests run in parallel processes: each keeps its own capture files.
  const std::string pid = std::to_string(getpid());
  const std::string outPath = tempPath(pid + ".stdout");
  const std::string errPath = tempPath(pid + ".stderr");
  const std::string command =
      "'" + std::string(dir) + "/" + program + "' " + arguments + " >'" + outPath + "' 2>'" + errPath + "'";
  const int status = std::system(command.c_str());
  ProgramResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readAll(outPath);
  r.err = readAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return r;
}

}  // namespace veq::testing
