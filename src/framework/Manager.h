#pragma once

#include <string>

#include "framework/IManagerInitializer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace skystack {

/// Base of the game's managers: a log prefixed with the manager's class name, a one-time
/// initialisation, an authored test mode, and survival across scene loads.
class Manager : public sky::Component, public IManagerInitializer {
    SKY_TYPE(Manager)
  public:
    enum class LOG_TYPE { INFO = 0, WARNING = 1, ERROR = 2 };
    enum class Logging { None = 0, OnScreen = 1, Console = 2 };
    using ManagerLogEvent = sky::Event<const std::string&, LOG_TYPE>;

    /// Every Log, LogWarning and LogError, with the bare message; raised only with subscribers.
    ManagerLogEvent OnVerbose;
    /// Where Log writes (warnings never reach the engine log; errors always do).
    Logging logging = Logging::Console;
    /// Runs TestMode() when the manager is initialised.
    bool testMode = false;
    /// Keeps the manager's object across scene loads; not authored.
    bool dontDestroy = true;

    void InitManager() override;
    bool IsManagerInitialized() const { return _isManagerInitialized; }
    /// The class name of the most derived type, e.g. "PauseManager".
    std::string GetManagerName() const;
    /// The manager name in lower case and "_": a prefix for the manager's stored keys.
    virtual std::string GetSavePrefix() const;

    void Log(const std::string& value);
    void LogWarning(const std::string& value);
    void LogError(const std::string& value);

    /// The text the OnScreen mode has gathered, one line per Log.
    const std::string& onScreenLog() const { return _logStr; }

  protected:
    /// Runs OnManagerCreate, then keeps the object across scene loads when dontDestroy is set
    /// and the manager stays.
    void OnCreate() final;
    /// The deriving manager's creation work; false when this manager does not stay (a copy).
    virtual bool OnManagerCreate() { return true; }
    /// Set-up for test runs; called from InitManager when testMode is set.
    virtual void TestMode() {}

  private:
    std::string _logStr;
    bool _isManagerInitialized = false;
};

}  // namespace skystack
