/*
 * Opens windows by name: show() looks the name up in m_entries, asks permitted(), then either
 * frames a single child window in the work area or runs a dialog to its end. The entry's QPointer
 * records which window is open; find(), unload() and openWindows() rely on it, and it turns null
 * by itself when the window is destroyed. setMdiArea() has to be called before a child window can
 * be shown.
 */
#include "platform/ui/windowregistry.h"

#include "platform/text/error.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace lab::ui {

WindowRegistry::WindowRegistry(QObject *parent)
    : QObject(parent)
{
}

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::setMdiArea(QMdiArea *area)
{
    m_area = area;
}

void WindowRegistry::registerWindow(const QString &name, Factory factory, WindowKind kind,
                                    Allowed allowed)
{
    // A repeated registration leaves entry.window as it is, so a window already open under the
    // name is still found.
    Entry &entry = m_entries[name];
    entry.factory = std::move(factory);
    entry.kind = kind;
    entry.allowed = std::move(allowed);
}

bool WindowRegistry::show(const QString &name, const Prepare &prepare)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        throw Error(ErrorCode::ItemNotFound, QStringLiteral("No window is registered as ") + name);
    Entry &entry = it.value();
    if (entry.kind == WindowKind::Modal)
        return execModal(name, entry, prepare);
    return showChild(name, entry, prepare);
}

bool WindowRegistry::permitted(const QString &name, const Entry &entry) const
{
    if (entry.allowed && !entry.allowed())
        return false;
    return !m_rightsCheck || m_rightsCheck(name);
}

bool WindowRegistry::showChild(const QString &name, Entry &entry, const Prepare &prepare)
{
    // An open window left by an earlier login is no way round the rights.
    if (!permitted(name, entry))
        return false;
    if (QWidget *open = find(name)) {
        if (prepare)
            prepare(open);
        auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget());
        if (m_area && sub)
            m_area->setActiveSubWindow(sub);
        open->raise();
        open->activateWindow();
        return true;
    }
    if (!m_area)
        throw Error(ErrorCode::InvalidUse, QStringLiteral("No work area to show ") + name);

    // The frame is in the work area before the window loads, so that a load
    // that places the window places it there.
    auto *sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_area->addSubWindow(sub);
    QWidget *window = nullptr;
    try {
        window = entry.factory(sub);
    } catch (...) {
        // Without this, a factory that throws would leave an empty frame in the work area.
        delete sub;
        throw;
    }
    // Closed by its own code or by the frame's close box, the window goes,
    // and its frame with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
    sub->setWidget(window);
    // The frame was made before its window: give it the window's size.
    const QSize inner = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    // The two size hints differ by what the frame adds: a 400x300 window hinting 300x200, in a
    // frame hinting 310x230, gets a frame of 410x330.
    sub->resize(inner + sub->sizeHint() - window->sizeHint());
    // Recorded only after the factory has returned: find() does not give the new window while it
    // loads, but does so once prepare runs.
    entry.window = window;
    if (prepare)
        prepare(window);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return true;
}

bool WindowRegistry::execModal(const QString &name, Entry &entry, const Prepare &prepare)
{
    if (!permitted(name, entry))
        return false;
    QWidget *owner = m_area ? m_area->window() : QApplication::activeWindow();
    // The QPointer turns null if the dialog is destroyed while it runs, so the delete after exec()
    // cannot hit it a second time.
    QPointer<QWidget> window = entry.factory(owner);
    auto *dialog = qobject_cast<QDialog *>(window.data());
    if (!dialog) {
        delete window.data();
        throw Error(ErrorCode::InvalidUse, name + QStringLiteral(" is not a dialog"));
    }
    // A dialog may open its own name again while it runs; the outer one is found again once the
    // inner one has ended.
    const QPointer<QWidget> previous = entry.window;
    entry.window = window;
    if (prepare)
        prepare(dialog);
    dialog->exec();
    delete window.data();
    entry.window = previous;
    // True means that the dialog ran, not that it was accepted: the result of exec() is dropped.
    return true;
}

bool WindowRegistry::isClosing(const QWidget *window)
{
    // Qt clears the attribute when it accepts the close and schedules the delete.
    return !window->testAttribute(Qt::WA_DeleteOnClose);
}

QWidget *WindowRegistry::find(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd() || !it->window)
        return nullptr;
    // A closed child window lives on until the event loop deletes it; taking it as gone lets
    // show() build a fresh one meanwhile. A modal window is not given the attribute here, so this
    // test could hide a running dialog.
    if (it->kind == WindowKind::Child && isClosing(it->window))
        return nullptr;
    return it->window;
}

bool WindowRegistry::unload(const QString &name)
{
    QWidget *window = find(name);
    // A name with no open window counts as unloaded, so the answer is true for it.
    return !window || window->close();
}

QList<QWidget *> WindowRegistry::openWindows() const
{
    QList<QWidget *> result;
    if (!m_area)
        return result;
    const QList<QMdiSubWindow *> subs = m_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : subs) {
        QWidget *window = sub->widget();
        if (!window || isClosing(window))
            continue;
        for (const Entry &entry : m_entries) {
            if (entry.window == window) {
                result.append(window);
                break;
            }
        }
    }
    return result;
}

QString WindowRegistry::mainPanelText() const
{
    QString text;
    // The method is looked up by name at run time: a main window without an invokable
    // panelText(int) that returns a QString leaves the text empty.
    if (m_area)
        QMetaObject::invokeMethod(m_area->window(), "panelText", Q_RETURN_ARG(QString, text), Q_ARG(int, 1));
    return text;
}

void WindowRegistry::placeAtLaidOutSize(QWidget *window) const
{
    QWidget *frame = window->parentWidget();
    if (!frame || !m_area || !frame->inherits("QMdiSubWindow"))
        return;
    // A frame hinting 900x500 in a work area showing 800x600 becomes 800x500.
    frame->resize(frame->sizeHint().boundedTo(m_area->viewport()->size()));
    frame->move(0, 0);
}

void WindowRegistry::setMainCaption(const QString &caption) const
{
    if (m_area)
        m_area->window()->setWindowTitle(caption);
}

void WindowRegistry::restoreMainCaption() const
{
    // If the property was never set it reads as an empty string, and the caption is blanked.
    if (m_area)
        m_area->window()->setWindowTitle(m_area->window()->property("Tag").toString());
}

} // namespace lab::ui
