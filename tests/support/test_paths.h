#pragma once
// Where tests may write: a fresh folder per test below the build's test-output folder.
#include <string>

namespace kiln_test
{

// A new, empty folder for the calling test (created), named after the running test.
std::string MakeTempFolder();

// The folder for frames and other artefacts a person may want to open after a run.
std::string OutputFolder();

} // namespace kiln_test
