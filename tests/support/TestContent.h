#pragma once

#include <filesystem>
#include <string_view>

#include "platform/content/ContentModule.h"
#include "support/TestWorld.h"

namespace sky::test {

/// tests/fixtures/content: the shared content fixtures (Resources/, scenes/, data/).
std::filesystem::path FixtureContentRoot();

/// Adds a ContentModule to the world's engine that reads content from `contentRoot` and keeps
/// user data (preferences, analytics) in the world's temporary data folder.
ContentModule& AddTestContent(TestWorld& world,
                              const std::filesystem::path& contentRoot = FixtureContentRoot());

/// Writes `text` to `file`, creating its folders: for content made inside a test.
void WriteTestFile(const std::filesystem::path& file, std::string_view text);

}  // namespace sky::test
