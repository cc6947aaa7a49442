/*
 * Builds the main window from the tables of menu and tool entries and gives each click a command
 * text, which runCommand sends to an action of this class or to the window registry. The
 * constructor leaves the toolbar and five menus disabled. Each activation of the window queues
 * MDIForm_Activate, which asks for a login while the global login state is empty and otherwise
 * lets applyRights set the controls from the globals. Closing runs through closeEvent, where an
 * open child window can still stop it.
 */
#include "shell/frmmainmdi.h"

#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmabout.h"
#include "shell/mainmenus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace lab::shell {

// Gives the name of the window a command opens, or null when it has none. A command that passes
// all the tests is itself the window name, so the caller's own pointer comes back and lives only
// as long as the caller's text. The answer for Results follows gDirectLab at the moment of the
// call.
const char *windowOfCommand(const char *command)
{
    const QLatin1String c(command);
    if (c == QLatin1String(Command::FixFormatResults))
        return "frmEntResultsFixFormat";
    if (c == QLatin1String(Command::Results))
        return gDirectLab ? "frmEntTestDirect" : "frmEntResultsFixFormat";
    if (c == QLatin1String(Command::TestBookings) || c == QLatin1String(Command::TestSummary))
        return "frmARCountTestDTDAndOverAll";
    if (c.startsWith(QLatin1Char('!')) || c.isEmpty())
        return nullptr;
    return command;
}

namespace {

// The work area draws the laboratory's logo in its middle.
class WorkArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;
    void setLogo(const QPixmap &logo)
    {
        m_logo = logo;
        // A scroll area paints its content on the viewport, so the repaint is asked of the
        // viewport and not of the frame around it.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first because it fills the background, which would cover a logo
        // drawn before it.
        QMdiArea::paintEvent(event);
        if (m_logo.isNull())
            return;
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        // drawPixmap takes the top left corner, so half the picture's size comes off the centre: a
        // logo of 200 by 100 starts 100 pixels left of the centre and 50 above it.
        painter.drawPixmap(area.center() - QPoint(m_logo.width() / 2, m_logo.height() / 2), m_logo);
    }

private:
    QPixmap m_logo;
};

// Exit, Close and About need no registered window. The other commands depend on what is registered
// at the time of the call: buildMenus asks during construction, and applyRights asks again for the
// entries it handles.
bool commandAvailable(const char *command)
{
    const QLatin1String c(command);
    if (c == QLatin1String(Command::Exit) || c == QLatin1String(Command::Close) || c == QLatin1String(Command::About))
        return true;
    if (c == QLatin1String(Command::Results))
        return ui::WindowRegistry::instance().isRegistered(QStringLiteral("frmEntTestDirect"))
            || ui::WindowRegistry::instance().isRegistered(QStringLiteral("frmEntResultsFixFormat"));
    const char *window = windowOfCommand(command);
    return window && ui::WindowRegistry::instance().isRegistered(QString::fromLatin1(window));
}

QIcon toolIcon(const QString &key, const QStyle *style)
{
    // The table is built once, on the first call. A key that is not in it gets the plain file
    // icon, so a new toolbar button still shows a picture.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("KeyCustomers"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("KeyCategory"), QStyle::SP_FileDialogListView},
        {QStringLiteral("KeyTests"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("KeyExpenses"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("KeyPatients"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("KeyReception"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("KeyResults"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("cls"), QStyle::SP_DialogCloseButton},
    };
    return style->standardIcon(icons.value(key, QStyle::SP_FileIcon));
}

} // namespace

frmMainMDI::frmMainMDI(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainMDI"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_area = new WorkArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Clicks on the background arrive at the viewport, so the filter is installed there and
    // eventFilter recognises them by the watched object.
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    ui::WindowRegistry::instance().setMdiArea(m_area);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    // Load: caption, the menus that wait for a login, the base caption.
    setWindowTitle(QStringLiteral("Korvi Vemo") + QLatin1Char(':') + QCoreApplication::applicationDirPath()
                   + QLatin1Char(' '));
    // These names must stand in the menu table, because item() returns null for an unknown name
    // and the result is used directly. applyRights enables the same five after a login.
    for (const char *name : {"Files", "Reports", "Tools", "mnuStocks", "mnuMISREP"})
        item(QString::fromLatin1(name))->setEnabled(false);
    // This is a copy, taken once the caption is complete, and it does not follow later changes of
    // the title.
    Tag = windowTitle();
    // The window opens maximised; this size is the one it takes when the user restores it.
    resize(1024, 740);
    setWindowState(Qt::WindowMaximized);
}

frmMainMDI::~frmMainMDI() = default;

// Walks the flat table in order, with parents[n] holding the menu that takes entries of level n. A
// top menu fills parents[1] and a submenu at level 1 fills parents[2], so a level 1 item that
// follows a level 2 item lands in the top menu again. An entry must therefore come after its
// parent, and with three slots a submenu can stand at level 1 but no deeper.
void frmMainMDI::buildMenus()
{
    QMenu *parents[3] = {nullptr, nullptr, nullptr};
    for (const MenuEntry &entry : mainMenus) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromLatin1(entry.caption);
        const bool isMenu = !*entry.command && caption != QLatin1String("-");
        QAction *action = nullptr;
        if (entry.level == 0) {
            QMenu *menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            parents[1] = menu;
            m_menus.insert(name, menu);
            action = menu->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = parents[entry.level]->addSeparator();
        } else if (isMenu) {
            QMenu *menu = parents[entry.level]->addMenu(caption);
            menu->setObjectName(name);
            parents[entry.level + 1] = menu;
            m_menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = parents[entry.level]->addAction(caption);
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            const QString command = QString::fromLatin1(entry.command);
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        }
        action->setObjectName(name);
        // A menu is stored by its menuAction, so item() can enable or hide a whole menu in the
        // same way as a single entry.
        m_items.insert(name, action);
    }

    // The list of open child windows.
    QMenu *windows = m_menus.value(QStringLiteral("Windows"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        // The list is rebuilt at each opening, so it follows windows that were opened, closed or
        // renamed since the last time.
        windows->clear();
        const auto subs = m_area->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            QAction *a = windows->addAction(sub->windowTitle());
            a->setCheckable(true);
            a->setChecked(sub == m_area->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, sub] { m_area->setActiveSubWindow(sub); });
        }
    });

    // Items whose window is not part of the program yet stay disabled.
    for (const MenuEntry &entry : mainMenus)
        if (*entry.command)
            m_items.value(QString::fromLatin1(entry.name))->setEnabled(commandAvailable(entry.command));
}

void frmMainMDI::buildToolbar()
{
    m_coolBar = addToolBar(QStringLiteral("Toolbar1"));
    m_coolBar->setObjectName(QStringLiteral("CoolBar1"));
    m_coolBar->setMovable(false);
    m_coolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_coolBar->setIconSize(QSize(24, 24));
    for (const ToolEntry &entry : mainToolbar) {
        const QString key = QString::fromLatin1(entry.key);
        // An empty key marks a separator, which gets no entry in m_buttons.
        if (key.isEmpty()) {
            m_coolBar->addSeparator();
            continue;
        }
        auto *button = new QToolButton(m_coolBar);
        button->setObjectName(key);
        button->setText(QString::fromLatin1(entry.caption));
        button->setToolTip(QString::fromLatin1(entry.tooltip));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        const QString command = QString::fromLatin1(entry.command);
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        if (key == QLatin1String("KeyResults")) {
            auto *menu = new QMenu(button);
            for (const ToolEntry &drop : resultsDropDown) {
                QAction *a = menu->addAction(QString::fromLatin1(drop.caption));
                a->setObjectName(QString::fromLatin1(drop.key));
                const QString dropCommand = QString::fromLatin1(drop.command);
                connect(a, &QAction::triggered, this, [this, dropCommand] { runCommand(dropCommand); });
                m_dropDown.insert(a->objectName(), a);
            }
            button->setMenu(menu);
            // In this mode a click on the button runs its own command, and only the arrow beside
            // it opens the list.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_coolBar->addWidget(button);
        m_buttons.insert(key, button);
    }
    // Until the first login the toolbar is disabled.
    m_coolBar->setEnabled(false);
}

void frmMainMDI::loadIcons()
{
    // A button that already has an icon is passed over, so a repeated call does no work twice.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        if (it.value()->icon().isNull())
            it.value()->setIcon(toolIcon(it.key(), style()));
}

void frmMainMDI::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    using Kind = ui::StatusPanels::Kind;
    m_panels = new ui::StatusPanels(statusBar(), {Kind::Text, Kind::CapsLock, Kind::NumLock, Kind::Date, Kind::Time});
}

QMenu *frmMainMDI::menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *frmMainMDI::item(const QString &name) const
{
    return m_items.value(name);
}

QToolButton *frmMainMDI::button(const QString &key) const
{
    return m_buttons.value(key);
}

QAction *frmMainMDI::dropDownEntry(const QString &key) const
{
    return m_dropDown.value(key);
}

QString frmMainMDI::panelText(int panel) const
{
    return m_panels->text(panel);
}

void frmMainMDI::setPanelText(int panel, const QString &text)
{
    m_panels->setText(panel, text);
}

bool frmMainMDI::event(QEvent *event)
{
    // The zero timer puts the work off until the event loop runs again, so a login window never
    // opens from inside the handling of the activation event.
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmMainMDI::MDIForm_Activate);
    return QMainWindow::event(event);
}

bool frmMainMDI::eventFilter(QObject *watched, QEvent *event)
{
    // The click is only observed: the event still goes on to the base class, and the work area
    // handles it as usual.
    if (watched == m_area->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            backgroundClicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMainMDI::MDIForm_Activate()
{
    // Either kind of login is enough. With neither, the signal is the only effect, and the rights,
    // logo and status text stay as they were.
    if (!gOperatorLoggedIn && !isTrue(gIsManager)) {
        Q_EMIT loginRequested();
        return;
    }
    applyRights();
}

// Works everything out from the globals on each run, so it can run any number of times, and a
// change of user takes rights away as well as giving them. For the toolbar a right alone is not
// enough: KeyPatients is open to the manager and to an operator, yet stays grey while its command
// is not available.
void frmMainMDI::applyRights()
{
    const bool manager = isTrue(gIsManager);
    const bool operatorIn = gOperatorLoggedIn != 0;
    auto enableButton = [this](const char *key, bool rights) {
        QToolButton *b = button(QString::fromLatin1(key));
        // The key must exist in mainToolbar and among the buttons, since both search results are
        // used without a test.
        const ToolEntry *entry = std::find_if(std::begin(mainToolbar), std::end(mainToolbar),
                                              [key](const ToolEntry &e) { return qstrcmp(e.key, key) == 0; });
        b->setEnabled(rights && commandAvailable(entry->command));
    };
    auto enableItem = [this](const char *name, bool rights) {
        QAction *a = item(QString::fromLatin1(name));
        const MenuEntry *entry = std::find_if(std::begin(mainMenus), std::end(mainMenus),
                                              [name](const MenuEntry &e) { return qstrcmp(e.name, name) == 0; });
        // A submenu has no command of its own, so for it the rights alone decide.
        a->setEnabled(rights && (!*entry->command || commandAvailable(entry->command)));
    };

    // A disabled toolbar keeps its buttons disabled whatever their own state, so the lock set by
    // buildToolbar is lifted here and the state of each button counts from now on.
    m_coolBar->setEnabled(true);
    enableButton("KeyCustomers", manager);
    enableButton("KeyCategory", manager);
    enableButton("KeyExpenses", manager);
    enableButton("KeyPatients", manager || operatorIn);
    enableButton("KeyResults", operatorIn);
    enableButton("KeyReception", manager);
    enableButton("KeyTests", true);
    enableButton("cls", true);
    enableItem("mnuPatientTest", manager);
    enableItem("mnuDefine", manager);
    enableItem("mnuDB", manager);
    // Visibility follows gStockControl and use follows the manager login: where stock control is
    // on, an operator sees these two menus greyed.
    showMenu("mnuStocks", gStockControl);
    item(QStringLiteral("mnuStocks"))->setEnabled(manager);
    showMenu("mnuMISREP", gStockControl);
    item(QStringLiteral("mnuMISREP"))->setEnabled(manager);
    loadLogo();
    for (const char *name : {"Files", "Reports", "Tools"})
        item(QString::fromLatin1(name))->setEnabled(true);

    // The lookup runs only while the name is empty. The options window empties it after saving the
    // date and shift, which makes the next activation fetch the name again.
    if (gActiveShiftName.toString().isEmpty()) {
        try {
            LookUpActiveShiftName();
        } catch (const Error &) {
            // The activation reports nothing; the panel shows the shift as it is.
        }
    }
    setPanelText(1, gUserName.toString() + QStringLiteral(" (") + gActiveShiftName.toString()
                        + QStringLiteral(") Dated:") + text::formatDate(gEntryDate));

    if (gDirectLab && !m_directLabHidden) {
        // Hidden for a laboratory without a reception counter, for the whole run.
        item(QStringLiteral("mnuSep5"))->setVisible(false);
        item(QStringLiteral("mnuCashReports"))->setVisible(false);
        showMenu("Files", false);
        // The toolbar's buttons live in widget actions.
        for (const char *key : {"KeyExpenses", "KeyReception"})
            for (QAction *a : m_coolBar->actions())
                if (m_coolBar->widgetForAction(a) == button(QString::fromLatin1(key)))
                    a->setVisible(false);
        for (QAction *entry : std::as_const(m_dropDown))
            entry->setVisible(false);
        m_directLabHidden = true;
    }
}

// The menu bar keeps a hidden menu's access key (Alt+S of "&Stocks") and
// would take it from the buttons of the windows: a hidden menu's title
// carries none.
void frmMainMDI::showMenu(const char *name, bool shown)
{
    // The caption comes from the table and not from the action, so the access key returns when the
    // menu is shown again: "&Stocks" becomes "Stocks" while hidden and "&Stocks" afterwards.
    const MenuEntry *entry = std::find_if(std::begin(mainMenus), std::end(mainMenus),
                                          [name](const MenuEntry &e) { return qstrcmp(e.name, name) == 0; });
    QAction *menu = item(QString::fromLatin1(name));
    const QString caption = QString::fromLatin1(entry->caption);
    menu->setText(shown ? caption : QString(caption).remove(QLatin1Char('&')));
    menu->setVisible(shown);
}

void frmMainMDI::loadLogo()
{
    const QFileInfo logo(gLogoPath);
    QPixmap picture;
    if (!gLogoPath.isEmpty() && logo.isFile())
        picture.load(gLogoPath); // an unreadable picture shows nothing
    // An empty picture is passed on as well, so a path that was cleared or whose file is gone
    // removes the old logo. The cast holds because the constructor creates m_area as a WorkArea.
    static_cast<WorkArea *>(m_area)->setLogo(picture);
}

void frmMainMDI::backgroundClicked()
{
    // The two tests are independent: a manager with a user name gets both windows, the employees
    // window last.
    if (!gUserName.toString().isEmpty())
        showWindow(QStringLiteral("frmTellAge"));
    if (isTrue(gIsManager))
        showWindow(QStringLiteral("frmEntEmployees"));
}

void frmMainMDI::showWindow(const QString &window)
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    // A name nobody registered is dropped without a message. runCommand relies on this, as it
    // passes on any text it does not know.
    if (!registry.isRegistered(window))
        return;
    try {
        registry.show(window);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Form Load Error"));
    }
}

void frmMainMDI::runCommand(const QString &command)
{
    // The fixed commands are compared first and the rest is taken as a window name, so a table
    // entry that simply opens a window needs no branch here.
    const QByteArray c = command.toLatin1();
    if (c == Command::Exit)
        exitProgram();
    else if (c == Command::Close)
        closeQuestion();
    else if (c == Command::About)
        frmAbout::showAbout();
    else if (c == Command::FixFormatResults)
        fixFormatResults();
    else if (c == Command::Results)
        results();
    else if (c == Command::TestBookings)
        countTests(1);
    else if (c == Command::TestSummary)
        countTests(2);
    else
        showWindow(command);
}

void frmMainMDI::fixFormatResults()
{
    // The permission is tested at the click and not in applyRights, so the entry stays enabled and
    // the user is told the reason.
    if (gFixFormatAllowed) {
        showWindow(QStringLiteral("frmEntResultsFixFormat"));
        return;
    }
    ui::msgBox(QStringLiteral("Result Entry is Not allowed on this Machine"), ui::Style::Critical,
               QStringLiteral("Korvi Vemo"));
}

void frmMainMDI::results()
{
    // windowOfCommand chooses by the same flag, so the two must be changed together. The direct
    // window does not depend on gFixFormatAllowed.
    if (gDirectLab)
        showWindow(QStringLiteral("frmEntTestDirect"));
    else
        fixFormatResults();
}

void frmMainMDI::countTests(int option)
{
    // The window chooses its report when it loads, so it is closed first and
    // finds the option waiting when it loads again.
    const QString window = QStringLiteral("frmARCountTestDTDAndOverAll");
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    // A window that refuses to unload ends the request here, before the new option is set.
    if (registry.isLoaded(window) && !registry.unload(window))
        return;
    registry.setProperty("frmARCountTestDTDAndOverAll.pFormOption", option);
    showWindow(window);
}

void frmMainMDI::closeQuestion()
{
    // Only this command asks. The Exit command and the window's own close button go on without the
    // question.
    const ui::Button answer = ui::msgBox(QStringLiteral("Thank You For Using Korvi Vemo!\rWant to Exit?"),
                                         ui::Style::YesNo + ui::Style::Information, QStringLiteral("Vantrel"));
    if (answer == ui::Button::Yes)
        exitProgram();
}

void frmMainMDI::exitProgram()
{
    // close() raises the close event, so leaving by command passes the same test of the child
    // windows in closeEvent.
    close();
}

void frmMainMDI::closeEvent(QCloseEvent *event)
{
    // However the window is closed, each child window closes first, through
    // its own close handler; one that refuses keeps the program open.
    m_area->closeAllSubWindows();
    // closeAllSubWindows returns nothing, so a refusal shows only in the windows still listed.
    // Those that did close before it stay closed.
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace lab::shell
