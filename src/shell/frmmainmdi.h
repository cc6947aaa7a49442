#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;
class QAction;

namespace lab::ui {
class StatusPanels;
}

namespace lab::shell {

// The program's main window: the work area holding every child window, the
// menus and toolbar that open them, and the status bar. Each activation
// turns the login state into rights.
class frmMainMDI : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)

public:
    explicit frmMainMDI(QWidget *parent = nullptr);
    ~frmMainMDI() override;

    // The base caption, restored by windows that change the caption.
    QString Tag;

    // Shows the login window while nobody is logged in; otherwise applies
    // the rights. Runs on every activation and after each login.
    void MDIForm_Activate();

    QMdiArea *workArea() const { return m_area; }
    QToolBar *CoolBar1() const { return m_coolBar; }
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;     // a menu item or submenu by its name
    QToolButton *button(const QString &key) const; // a toolbar button by its key
    QAction *dropDownEntry(const QString &key) const;
    Q_INVOKABLE QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    // The toolbar's pictures. Decoding them is the slowest part of building
    // the window, so start-up leaves it until the login window is up; the
    // buttons keep their size meanwhile.
    void loadIcons();

    // The command behind a menu item or toolbar key, as a click runs it.
    void runCommand(const QString &name);

    // Runs where the work area's background is clicked.
    void backgroundClicked();

Q_SIGNALS:
    // The login window is wanted; the shell's start-up connects it.
    void loginRequested();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void applyRights();
    void loadLogo();
    void showMenu(const char *name, bool shown);
    void showWindow(const QString &window);
    void fixFormatResults();
    void results();
    void countTests(int option);
    void closeQuestion();
    void exitProgram();

    QMdiArea *m_area = nullptr;
    QToolBar *m_coolBar = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_items;
    QHash<QString, QToolButton *> m_buttons;
    QHash<QString, QAction *> m_dropDown;
    ui::StatusPanels *m_panels = nullptr;
    bool m_directLabHidden = false;
};

} // namespace lab::shell
