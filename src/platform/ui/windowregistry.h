#pragma once

#include <QHash>
#include <QList>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace lab::ui {

enum class WindowKind {
    Child, // a child of the work area, one instance
    Modal, // a QDialog shown with exec() over the main window, new every time
};

// Every window is opened by its name through here, so that one subsystem's
// window opens another's without knowing its class. A child window has one
// instance: showing it loads it (its constructor is its load) or brings the
// open one to the front. Closing it unloads it: it is destroyed.
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    // Builds the window; its parent is the sub-window that will frame it, or
    // the main window for a modal one.
    using Factory = std::function<QWidget *(QWidget *parent)>;
    // Runs on the window before it is shown, raised or executed.
    using Prepare = std::function<void(QWidget *window)>;
    // Whether a window may open for the current login: the window's own
    // check, then the registry's for any name. None: always.
    using Allowed = std::function<bool()>;
    using RightsCheck = std::function<bool(const QString &name)>;

    static WindowRegistry &instance();

    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const { return m_area; }

    // The main window around the work area: the text of panel 1 of its
    // status bar, its caption, and its base caption (kept in its "Tag"
    // property) put back. Nothing without a main window.
    QString mainPanelText() const;
    // Opens a child window as large as it is laid out, within the work area,
    // at its top left corner.
    void placeAtLaidOutSize(QWidget *window) const;
    void setMainCaption(const QString &caption) const;
    void restoreMainCaption() const;

    // A second registration of a name replaces the first.
    void registerWindow(const QString &name, Factory factory, WindowKind kind = WindowKind::Child,
                        Allowed allowed = {});
    template <class W>
    void registerWindow(const QString &name, WindowKind kind = WindowKind::Child, Allowed allowed = {})
    {
        registerWindow(name, [](QWidget *parent) -> QWidget * { return new W(parent); }, kind,
                       std::move(allowed));
    }
    bool isRegistered(const QString &name) const { return m_entries.contains(name); }

    void setRightsCheck(RightsCheck check) { m_rightsCheck = std::move(check); }

    // Shows, raises or executes the window. False when the rights refuse it:
    // then nothing is built, and an open window is not raised. An unknown name raises lab::Error.
    bool show(const QString &name, const Prepare &prepare = {});

    // The loaded window of that name (a modal one while it runs), or null.
    QWidget *find(const QString &name) const;
    bool isLoaded(const QString &name) const { return find(name) != nullptr; }
    // Closes the window as its close box would; false when it refuses.
    bool unload(const QString &name);
    // The loaded child windows, in the order the work area holds them.
    QList<QWidget *> openWindows() const;

private:
    struct Entry
    {
        Factory factory;
        WindowKind kind = WindowKind::Child;
        Allowed allowed;
        QPointer<QWidget> window;
    };

    explicit WindowRegistry(QObject *parent = nullptr);
    bool permitted(const QString &name, const Entry &entry) const;
    bool showChild(const QString &name, Entry &entry, const Prepare &prepare);
    bool execModal(const QString &name, Entry &entry, const Prepare &prepare);
    static bool isClosing(const QWidget *window);

    QPointer<QMdiArea> m_area;
    QHash<QString, Entry> m_entries;
    RightsCheck m_rightsCheck;
};

} // namespace lab::ui
