/*
 * Reads, writes and deletes text values in one INI file per application name. Each call opens its
 * own Store, which enters the section and translates key names to their stored spelling, then
 * works on the QSettings inside. QSettings reports failures only through its status, so check
 * turns that into an Error: after opening for a read, after sync for a change.
 */
#include "platform/ui/settings.h"

#include "platform/text/error.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace lab::ui {

namespace {

// Slashes separate groups in QSettings; a user's name in a section must not.
QString escaped(const QString &name)
{
    // The percent sign is escaped too, so that different names stay different: "a/b" becomes
    // "a%2Fb", while a literal "a%2Fb" becomes "a%252Fb".
    QString result;
    for (QChar c : name) {
        if (c == u'%')
            result += QLatin1String("%25");
        else if (c == u'/')
            result += QLatin1String("%2F");
        else if (c == u'\\')
            result += QLatin1String("%5C");
        else
            result += c;
    }
    return result;
}

// The stored spelling of a name written before in another case, else the name.
QString stored(const QStringList &present, const QString &name)
{
    // Reusing the spelling found keeps a second entry that differs only in case from being
    // created. The first match wins.
    for (const QString &candidate : present) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return name;
}

void check(const QSettings &settings, const char *doing)
{
    if (settings.status() != QSettings::NoError)
        throw Error(SettingsAccessError,
                    QStringLiteral("Path/File access error (%1 %2)")
                        .arg(QLatin1String(doing), settings.fileName()));
}

// Opens the store and enters the section; the key comes back in its stored spelling.
class Store
{
public:
    explicit Store(const QString &appName, const QString &section)
        : m_settings(settingsFile(appName), QSettings::IniFormat)
    {
        // The groups must be listed before beginGroup, since childGroups looks at the current
        // level. For the same reason key() works only once the section is entered.
        m_section = stored(m_settings.childGroups(), escaped(section));
        m_settings.beginGroup(m_section);
    }

    QSettings &settings() { return m_settings; }
    const QString &section() const { return m_section; }
    QString key(const QString &name) { return stored(m_settings.childKeys(), escaped(name)); }

private:
    QSettings m_settings;
    QString m_section;
};

} // namespace

// The folder depends on the application and organization names, so these must be set before the
// first access.
QString settingsFile(const QString &appName)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/'
        + appName + QLatin1String(".ini");
}

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    Store store(appName, section);
    check(store.settings(), "reading");
    const QVariant value = store.settings().value(store.key(key));
    // A stored empty text is still a valid value and comes back as such; only a missing key gives
    // the default.
    return value.isValid() ? value.toString() : defaultValue;
}

void saveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    Store store(appName, section);
    store.settings().setValue(store.key(key), value);
    // Forces the write now, so that its failure shows in the status checked next rather than after
    // the call has returned.
    store.settings().sync();
    check(store.settings(), "writing");
}

void deleteSetting(const QString &appName, const QString &section, const QString &key)
{
    // An empty section would name the whole file.
    if (section.isEmpty())
        return;
    Store store(appName, section);
    if (key.isEmpty()) {
        // remove() works relative to the current group, so the section must be left before it can
        // be removed by name.
        store.settings().endGroup();
        store.settings().remove(store.section());
    } else {
        store.settings().remove(store.key(key));
    }
    store.settings().sync();
    check(store.settings(), "writing");
}

} // namespace lab::ui
