/*
 * Gives tests a content folder, a ContentModule wired to a test world, and a way to write files.
 */
#include "support/TestContent.h"

#include <fstream>

namespace sky::test {

std::filesystem::path FixtureContentRoot() {
    return std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "content";
}

ContentModule& AddTestContent(TestWorld& world, const std::filesystem::path& contentRoot) {
    ContentSettings settings;
    settings.contentRoot = contentRoot;
    settings.dataDirectory = world.dataDir();
    return *world.engine().AddModule(std::make_unique<ContentModule>(std::move(settings)));
}

void WriteTestFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line endings exactly as given, and a second write to the same path
    // replaces the first.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace sky::test
