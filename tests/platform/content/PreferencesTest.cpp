/*
 * Stores values by key, saves them to preferences.json and reads them back, with most tests on
 * what survives when something goes wrong. Preferences is the static front that works once a
 * ContentModule has been added; PreferencesStore is opened directly on a path where a test needs
 * several starts in a row. Values are held in memory after the file has been read, so a file
 * planted by a test must be in place before the module or store is created. They reach the disk at
 * the end of a frame, at quit or by an explicit save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/content/ContentModule.h"
#include "platform/content/JsonFile.h"
#include "support/TestContent.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Adds no content module itself, so that a test can first put a file, link or FIFO at the
// preferences path.
class PreferencesTest : public ::testing::Test {
  protected:
    fs::path File() const { return world.dataDir() / "preferences.json"; }
    // Looks for copies by the start of their name, since the part after broken- is not fixed. The
    // order of the result is that of the folder listing.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(world.dataDir())) {
            if (entry.path().filename().string().starts_with("preferences.json.broken-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    test::TestWorld world;
};

TEST_F(PreferencesTest, ValuesByKeyAndType) {
    test::AddTestContent(world);
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", 7), 7);
    Preferences::SetInt("a", 3);
    Preferences::SetFloat("f", 0.25f);
    Preferences::SetString("s", "text");
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("f"), 0.25f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("a"), 3.0f) << "an int reads as a float";
    EXPECT_EQ(Preferences::GetString("s"), "text");
    // The key exists but holds text, so the fallback is returned and a warning is logged; the
    // stored value is not converted.
    EXPECT_EQ(Preferences::GetInt("s", -1), -1) << "another type reads as the fallback";
    EXPECT_EQ(Preferences::GetString("a", "none"), "none");
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "preference \"s\" is not an int"), 1);
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetFloat("f", std::nanf(""));
    EXPECT_FLOAT_EQ(Preferences::GetFloat("f"), 0.25f)
        << "NaN has no JSON form; the old value stays";
}

TEST_F(PreferencesTest, ChangesAreWrittenAtTheEndOfTheFrameOnlyWhenChanged) {
    test::AddTestContent(world);
    Preferences::SetInt("levels_completed__One", 1);
    EXPECT_FALSE(fs::exists(File()));
    world.Step();
    ASSERT_TRUE(fs::exists(File()));
    // Removing the file makes the next write visible: if it comes back, something was saved.
    fs::remove(File());
    Preferences::SetInt("levels_completed__One", 1);  // same value: nothing to write
    world.Step();
    EXPECT_FALSE(fs::exists(File()));
    // A real change writes the whole store from memory, so the first key returns as well although
    // its file was deleted.
    Preferences::SetFloat("levels_time__One", 12.5f);
    world.Step();
    const ParsedJson saved = ReadJsonFile(File(), "prefs", false);
    ASSERT_TRUE(saved.value);
    EXPECT_EQ(*saved.value,
              nlohmann::json::parse(R"({"levels_completed__One": 1, "levels_time__One": 12.5})"));
}

/// Runs `body` in a child process that exits when it returns.
void InChildProcess(const std::function<void()>& body) {
    // The child gets a copy of the memory, so what it sets cannot reach the parent except through
    // the disk. That makes the later read a real test of persistence.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // _exit skips static destructors and exit handlers, which belong to the parent's test run.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that died from a signal did not exit normally and fails here, before its exit status
    // is looked at.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

ContentSettings SettingsFor(const fs::path& dataDirectory) {
    ContentSettings settings;
    settings.contentRoot = test::FixtureContentRoot();
    settings.dataDirectory = dataDirectory;
    return settings;
}

// Three runs share one folder. The first saves at the end of a frame and again at quit, the second
// ends with a change still in memory, and the third, in this process, must find everything from
// the first and nothing from the second.
TEST(PreferencesProcessTest, ValuesPersistIntoTheNextProcess) {
    std::random_device random;
    // A random name keeps test runs on the same machine from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("skystack-prefs-" + std::to_string(random()));
    InChildProcess([&dir] {
        Engine engine;
        engine.AddModule(std::make_unique<ContentModule>(SettingsFor(dir)));
        Preferences::SetInt("levels_completed__Alpha", 1);
        Preferences::SetFloat("levels_time__Alpha", 31.75f);
        Preferences::SetString("level_creator_save", "{\"seed\":4}");
        engine.Frame(1.0f / 60.0f);
        Preferences::SetInt("late", 9);  // written at quit
        engine.Quit();
    });
    InChildProcess([&dir] {
        Engine engine;
        engine.AddModule(std::make_unique<ContentModule>(SettingsFor(dir)));
        Preferences::SetInt("unsaved", 1);
        _exit(0);  // killed before the frame ends: this change is not on disk
    });
    {
        // The inner block destroys this engine before the folder is removed.
        Engine engine;
        engine.AddModule(std::make_unique<ContentModule>(SettingsFor(dir)));
        EXPECT_EQ(Preferences::GetInt("levels_completed__Alpha"), 1);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("levels_time__Alpha"), 31.75f);
        EXPECT_EQ(Preferences::GetString("level_creator_save"), "{\"seed\":4}");
        EXPECT_EQ(Preferences::GetInt("late"), 9);
        EXPECT_FALSE(Preferences::HasKey("unsaved"));
    }
    fs::remove_all(dir);
}

// A save that wrote straight into the real file could leave it half written. Here the partial text
// sits in the .tmp file, which a new store must neither read nor report as broken, and which the
// next save has to replace and then clear away.
TEST_F(PreferencesTest, AKillDuringASaveLosesNothingAlreadySaved) {
    {
        PreferencesStore store(File());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
    }
    // What a kill in the middle of the next write leaves behind: a partial temporary file.
    test::WriteTestFile(fs::path(File().string() + ".tmp"), "{\n  \"kept\": 2,\n  \"new");
    PreferencesStore reopened(File());
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_TRUE(AsideFiles().empty());
    reopened.SetInt("kept", 3);
    ASSERT_TRUE(reopened.Save());
    EXPECT_EQ(PreferencesStore(File()).GetInt("kept"), 3);
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

class BrokenPreferencesTest : public PreferencesTest,
                              public ::testing::WithParamInterface<std::string> {};

// The module must be added after the broken file is written, since that is when the file is read.
// The file's bytes are kept under a new name, which frees preferences.json for the new values
// saved below.
TEST_P(BrokenPreferencesTest, FileIsMovedAsideAndTheGameStartsEmpty) {
    const std::string broken = GetParam();
    test::WriteTestFile(File(), broken);
    test::AddTestContent(world);
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(world.log().Count(Log::Level::Error, "preferences file is unreadable"), 1);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // If reading fails the question mark is compared instead, which equals none of the cases, so
    // even the empty file cannot pass by accident.
    EXPECT_EQ(ReadFileText(aside[0]).text.value_or("?"), broken) << "kept byte for byte";

    Preferences::SetInt("a", 2);
    world.Step();
    EXPECT_EQ(PreferencesStore(File()).GetInt("a"), 2);
    EXPECT_EQ(ReadFileText(aside[0]).text.value_or("?"), broken) << "never overwritten";
}

// The garbage text starts with a zero byte, so its length has to be given. The number 1e999 does
// not fit a double and spoils the whole file, unlike 1e300 further down, which costs just its own
// key. The last case nests 5000 arrays.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenPreferencesTest,
                         ::testing::Values(std::string("{\"a\": 1, \"b\""),          // truncated
                                           std::string("\x00\xff\xfe garbage", 12),  // garbage
                                           std::string(""),                          // empty
                                           std::string("[1, 2, 3]"),  // not an object
                                           std::string(R"({"levels_time__A": 1e999})"),
                                           std::string(R"({"a": )") + std::string(5000, '[')));

// An array, a bool and a number above the largest int cannot be held, so those keys vanish from
// the store. The next save would drop them from the file too, which is why the full text is first
// copied aside.
TEST_F(PreferencesTest, ValuesOfAnUnknownKindAreDroppedButTheFileIsKept) {
    const std::string text = R"({"good": 1, "bad": [1], "flag": true, "huge": 99999999999})";
    test::WriteTestFile(File(), text);
    test::AddTestContent(world);
    EXPECT_EQ(Preferences::GetInt("good"), 1);
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_EQ(world.log().Count(Log::Level::Error, "preferences bad, flag, huge hold no int"), 1);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileText(aside[0]).text.value_or("?"), text);
}

// 1e300 is a valid double but above the largest float. Kept as infinity it would be written as
// null, because JSON has no infinity. The first save writes the file without the key, so the
// second and third start find nothing to drop and make no further copy.
TEST_F(PreferencesTest, AFloatOutOfRangeIsDroppedOnceAndNeverWrittenBackAsNull) {
    const std::string text = R"({"levels_completed__A": 1, "levels_time__A": 1e300})";
    test::WriteTestFile(File(), text);
    for (int start = 0; start < 3; ++start) {
        PreferencesStore store(File());
        EXPECT_EQ(store.GetInt("levels_completed__A"), 1) << "progress is kept";
        EXPECT_FALSE(store.HasKey("levels_time__A"));
        store.SetInt("starts", start);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_EQ(AsideFiles().size(), 1u) << "copied aside at the first start only";
    EXPECT_EQ(ReadFileText(AsideFiles()[0]).text.value_or("?"), text);
    const std::string saved = ReadFileText(File()).text.value_or("");
    EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
}

TEST_F(PreferencesTest, DroppedValuesAreCopiedAsideOnceWhenNothingElseChanges) {
    const std::string text = R"({"levels_completed__A": 1, "levels_time__A": 1e300})";
    test::WriteTestFile(File(), text);
    for (int start = 0; start < 3; ++start) {
        PreferencesStore store(File());
        EXPECT_EQ(store.GetInt("levels_completed__A"), 1);
        // No value is set in this test, so the drop itself has to count as a change. Otherwise the
        // bad number would stay in the file and three starts would leave three copies.
        ASSERT_TRUE(store.SaveIfChanged()) << "as the content module does each frame";
    }
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadFileText(AsideFiles()[0]).text.value_or("?"), text);
    EXPECT_EQ(PreferencesStore(File()).GetInt("levels_completed__A"), 1);
}

// Renaming a finished temporary file over the link would replace the link with a regular file and
// leave the target stale. The save therefore has to work on the file that the link leads to.
TEST_F(PreferencesTest, ASymlinkedFileStaysALinkAndItsTargetIsWritten) {
    const fs::path target = world.dataDir() / "synced" / "progress.json";
    test::WriteTestFile(target, R"({"levels_completed__A": 1})");
    // A relative link is resolved from the folder that holds it, here the data folder, and not
    // from the current directory.
    fs::create_symlink(fs::path("synced") / "progress.json", File());  // relative, as users do
    {
        PreferencesStore store(File());
        EXPECT_EQ(store.GetInt("levels_completed__A"), 1);
        store.SetInt("levels_completed__B", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    // Opened by its real path, to show that both values are in the target itself.
    PreferencesStore reread(target);
    EXPECT_EQ(reread.GetInt("levels_completed__A"), 1);
    EXPECT_EQ(reread.GetInt("levels_completed__B"), 1);

    // A broken target is kept next to itself; the link stays and the next save goes through it.
    test::WriteTestFile(target, "{ broken");
    {
        PreferencesStore store(File());
        store.SetInt("levels_completed__C", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(PreferencesStore(target).GetInt("levels_completed__C"), 1);
    int kept = 0;
    // starts_with gives a bool, so each matching name adds 1. The copy must lie beside the target,
    // not beside the link.
    for (const auto& entry : fs::directory_iterator(target.parent_path())) {
        kept += entry.path().filename().string().starts_with("progress.json.broken-");
    }
    EXPECT_EQ(kept, 1);
}

// A rename could replace the FIFO without any error, so the store has to look at the kind of file
// before saving. Save reports failure, and nothing is moved aside.
TEST_F(PreferencesTest, AFileThatIsNoRegularFileIsNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    PreferencesStore store(File());  // a FIFO would block a read for ever
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_fifo(File()));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferencesTest, AFailedSaveIsReportedOncePerChangeAndNeverCrashes) {
    ContentSettings settings = SettingsFor(world.dataDir() / "blocked" / "data");
    // With a regular file named blocked, the folder blocked/data cannot be created, so each save
    // attempt fails.
    test::WriteTestFile(world.dataDir() / "blocked", "a file where the folder should be");
    world.engine().AddModule(std::make_unique<ContentModule>(settings));
    Preferences::SetInt("a", 1);
    // Three frames pass but one error is expected: a failed save is not reported again each frame.
    // Setting a to 2 is a new change and raises the total to 2, while the value stays usable in
    // memory.
    world.Step(3);
    EXPECT_EQ(world.log().Count(Log::Level::Error, "could not save preferences"), 1);
    Preferences::SetInt("a", 2);
    world.Step(3);
    EXPECT_EQ(world.log().Count(Log::Level::Error, "could not save preferences"), 2);
    EXPECT_EQ(Preferences::GetInt("a"), 2);
}

TEST_F(PreferencesTest, InvalidUtf8IsStoredWithoutThrowing) {
    test::AddTestContent(world);
    // The byte 0xff does not occur in valid UTF-8, and the JSON library by default throws when it
    // writes such text. The check is for the key, not for the exact text.
    Preferences::SetString("name", std::string("bad \xff byte"));
    world.Step();
    EXPECT_TRUE(PreferencesStore(File()).HasKey("name"));
}

}  // namespace
}  // namespace sky
