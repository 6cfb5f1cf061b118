#pragma once

#include <optional>
#include <string>

// Where the settings file lives. The rule: the environment variable QUENLARK_INI, when set
// and not empty, names the file; otherwise it is Quenlark.ini beside the executable, unless
// that folder cannot be written and holds no such file: then it is
// $XDG_CONFIG_HOME/quenlark/Quenlark.ini ($HOME/.config when XDG_CONFIG_HOME is unset, empty
// or relative). That folder need not exist: PosixFileSystem::WriteFileAtomic makes it at the
// first write. The checks of the system are virtual so that tests can answer them.
class SettingsLocation {
  public:
    virtual ~SettingsLocation() = default;

    // The value of the environment variable name, or nothing when it is unset.
    virtual std::optional<std::string> Environment(const std::string& name) const;

    // True when files can be created in folder (access W_OK).
    virtual bool CanWriteFolder(const std::string& folder) const;

    // True when something exists at path.
    virtual bool Exists(const std::string& path) const;

    // The settings file for the program at executablePath, by the rule above. An empty
    // executablePath (not known) counts as a folder that cannot be written.
    std::string FilePath(const std::string& executablePath) const;

    // The checks made on the running system.
    static const SettingsLocation& System();
};

// The settings file for the program at executablePath, checked on the running system.
std::string SettingsFilePath(const std::string& executablePath);

// The full path of the running executable (/proc/self/exe), or empty when it cannot be read.
std::string ExecutablePath();
