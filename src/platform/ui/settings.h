#pragma once

#include <QString>

namespace lab::ui {

// The per-user settings store the windows remember their choices in: values
// are text under an application name ("Yrb", "KorviQentos", "Patient",
// "KorviLab"), a section and a key. Each application name has its own INI file
// in the user's configuration folder. Names compare without case. A store
// that cannot be read or written raises lab::Error (number below).

inline constexpr int SettingsAccessError = 75; // path/file access error

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void saveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);
// Removes one key, or the whole section when no key is given; nothing
// happens when it is not there.
void deleteSetting(const QString &appName, const QString &section, const QString &key = {});

// The file that holds an application name's settings.
QString settingsFile(const QString &appName);

} // namespace lab::ui
