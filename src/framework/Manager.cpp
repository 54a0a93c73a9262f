/*
 * Gives managers shared creation, initialisation and logging. Messages go to OnVerbose
 * subscribers; plain ones also go to the on-screen text or the console, as the logging setting
 * selects, while errors reach the console whatever that setting is.
 */
#include "framework/Manager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(Manager) {
    fields.Enum(
        "logging", &Manager::logging,
        {{"None", Logging::None}, {"OnScreen", Logging::OnScreen}, {"Console", Logging::Console}});
    fields.Field("testMode", &Manager::testMode);
}

void Manager::OnCreate() {
    // OnManagerCreate stands first so that it runs even when dontDestroy is false; if it returns
    // false, the object is not kept across loads.
    if (OnManagerCreate() && dontDestroy) sky::Engine::Current().KeepAcrossLoads(sceneObject());
}

void Manager::InitManager() {
    // Set before TestMode, so test code already sees an initialised manager.
    _isManagerInitialized = true;
    if (testMode) {
        sky::Log::Info("***********testMode ");
        TestMode();
    }
}

std::string Manager::GetManagerName() const { return Type().Name(); }

// A manager named ScoreManager gets "scoremanager_". The prefix follows the name, so renaming a
// manager changes it too.
std::string Manager::GetSavePrefix() const {
    std::string prefix = GetManagerName();
    // The lambda takes an unsigned char because tolower is undefined for negative character
    // values.
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return prefix + "_";
}

void Manager::Log(const std::string& value) {
    if (OnVerbose.HasSubscribers()) OnVerbose.Raise(value, LOG_TYPE::INFO);
    if (logging == Logging::OnScreen) _logStr += "[" + GetManagerName() + "] " + value + "\n";
    if (logging == Logging::Console) sky::Log::Info("[" + GetManagerName() + "] " + value);
}

// Ignores the logging setting: without a subscriber a warning leaves no trace.
void Manager::LogWarning(const std::string& value) {
    if (OnVerbose.HasSubscribers()) OnVerbose.Raise(value, LOG_TYPE::WARNING);
}

void Manager::LogError(const std::string& value) {
    sky::Log::Error("\n\n********************* Manager error *********************\n[" +
                    GetManagerName() + "]\n" + value +
                    "\n*********************************************************\n");
    if (OnVerbose.HasSubscribers()) OnVerbose.Raise(value, LOG_TYPE::ERROR);
}

}  // namespace skystack
