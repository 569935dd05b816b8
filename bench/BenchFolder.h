// A fresh folder below /tmp for a benchmark's files, named after the program.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path BenchFolder(const char* program) {
  std::string name = std::string("/tmp/zv-bench-") + program + "-XXXXXX";
  if (!mkdtemp(name.data())) std::abort();
  return name;
}
