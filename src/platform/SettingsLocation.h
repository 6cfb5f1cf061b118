#pragma once

#include <optional>
#include <string>

// Where the settings file lives. The environment variable QUENLARK_INI, when set and not
// empty, names the file; otherwise it is Quenlark.ini beside the executable (a copy carried
// on a stick keeps its settings with it), unless that folder is not the user's to write:
// - POSIX: a folder that cannot be written and holds no such file, or an installed program's
//   (its executable below /usr, /usr/local included: the package manager's folders, written
//   for no one, root included), gives $XDG_CONFIG_HOME/quenlark/Quenlark.ini ($HOME/.config
//   when XDG_CONFIG_HOME is unset, empty or relative; the account's home folder when HOME is
//   unset too);
// - Windows: a folder below Program Files (where only an elevated process may write), or one
//   that cannot be written and holds no such file, gives %APPDATA%\Quenlark\Quenlark.ini.
// That folder need not exist: the file system's WriteFileAtomic makes it at the first write.
// The checks of the system are virtual so that tests can answer them.
class SettingsLocation {
  public:
    virtual ~SettingsLocation() = default;

    // The value of the environment variable name, or nothing when it is unset.
    virtual std::optional<std::string> Environment(const std::string& name) const;

    // True when files can be created in folder (access W_OK).
    virtual bool CanWriteFolder(const std::string& folder) const;

    // True when something exists at path.
    virtual bool Exists(const std::string& path) const;

    // The home folder of the account running the program, from the system's user database, or
    // nothing when it has none (always nothing on Windows, whose rule does not ask for it).
    virtual std::optional<std::string> AccountHome() const;

    // The settings file for the program at executablePath, by the rule above of the system
    // built for. An empty executablePath (not known) counts as a folder that cannot be written.
    std::string FilePath(const std::string& executablePath) const;

    // The POSIX rule and the Windows rule, whatever the system built for.
    std::string PosixFilePath(const std::string& executablePath) const;
    std::string WindowsFilePath(const std::string& executablePath) const;

    // The checks made on the running system.
    static const SettingsLocation& System();
};

// The settings file for the program at executablePath, checked on the running system.
std::string SettingsFilePath(const std::string& executablePath);

// The full path of the running executable (/proc/self/exe; on Windows its module's file name),
// or empty when it cannot be read.
std::string ExecutablePath();
