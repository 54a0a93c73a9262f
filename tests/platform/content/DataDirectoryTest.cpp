/*
 * Runs DefaultDataDirectory under different environments and application names, and checks the
 * chosen folder and whether a warning is logged. Each case sets both variables for its own loop
 * pass and restores them at the end, so cases do not affect each other or later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/content/ContentPaths.h"
#include "support/LogCapture.h"

namespace sky {
namespace {

/// Sets an environment variable (or unsets it, for nullopt) for one scope.
class ScopedEnv {
  public:
    // Keeps the name as a pointer, so the text must outlive this object; string literals do.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    // Empty means that the variable was not set at all, which the destructor restores by unsetting
    // it; an empty text would be a different state.
    std::optional<std::string> _old;
};

TEST(DataDirectoryTest, TheFolderIsNamedAfterTheApplication) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        const char* appName;
        const char* expected;
        bool warns;
    };
    // A relative XDG_DATA_HOME is passed over without a warning in favour of HOME. A warning comes
    // with the fallbacks: no usable variable, or a name that is empty or contains a slash.
    for (const Case& c : {
             Case{"/xdg", "/home/a", "game", "/xdg/game", false},
             Case{"relative", "/home/a", "game", "/home/a/.local/share/game", false},
             Case{std::nullopt, "/home/a", "game", "/home/a/.local/share/game", false},
             Case{std::nullopt, std::nullopt, "game", "game-data", true},
             Case{"/xdg", "/home/a", "", "user-data", true},
             Case{"/xdg", "/home/a", "../up", "user-data", true},
             Case{"/xdg", "/home/a", "a/b", "user-data", true},
         }) {
        SCOPED_TRACE(c.appName);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        test::LogCapture log;
        EXPECT_EQ(DefaultDataDirectory(c.appName).generic_string(), c.expected);
        EXPECT_EQ(log.Count(Log::Level::Warning), c.warns ? 1 : 0);
    }
}

}  // namespace
}  // namespace sky
