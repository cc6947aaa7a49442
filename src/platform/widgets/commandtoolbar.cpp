/*
 * Turns presses of numbered buttons into command numbers. Clicks and calls from code both go
 * through ClickButton(), which drops a press that isButtonEnabled() refuses; press() then picks
 * the command from the button and the current mode, sets the new mode, updates the buttons and
 * emits command(). The mode, the three permissions and the print flag decide what is enabled, so a
 * change to one of them has to be followed by updateButtons().
 */
#include "platform/widgets/commandtoolbar.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace lab::widgets {

namespace {

constexpr int PrintButton = 10;

QIcon standardIcon(const QWidget *w, QStyle::StandardPixmap which)
{
    return w->style()->standardIcon(which, nullptr, w);
}

} // namespace

CommandToolbar::CommandToolbar(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);

    // Buttons 1 and 2 start without an icon: their text and icon depend on the mode and come from
    // updateButtons().
    addButton(1, {});
    addButton(2, {});
    addButton(3, standardIcon(this, QStyle::SP_TrashIcon));
    addButton(4, standardIcon(this, QStyle::SP_FileDialogContentsView));
    addButton(5, standardIcon(this, QStyle::SP_MediaSkipBackward));
    addButton(6, standardIcon(this, QStyle::SP_MediaSkipForward));
    addButton(7, standardIcon(this, QStyle::SP_ArrowLeft));
    addButton(8, standardIcon(this, QStyle::SP_ArrowRight));
    addButton(PrintButton, QIcon::fromTheme(QStringLiteral("document-print"),
                                            standardIcon(this, QStyle::SP_FileIcon)));
    layout->addStretch();

    m_buttons[3]->setText(tr("Delete"));
    m_buttons[4]->setText(tr("Find"));
    m_buttons[5]->setText(tr("First"));
    m_buttons[6]->setText(tr("Last"));
    m_buttons[7]->setText(tr("Back"));
    m_buttons[8]->setText(tr("Next"));
    m_buttons[PrintButton]->setText(tr("Print"));
    // Has to follow the addButton() calls, because updateButtons() uses buttons 1, 2 and 10
    // without a null test.
    updateButtons();
}

QToolButton *CommandToolbar::addButton(int number, const QIcon &icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("cmdButton_%1").arg(number));
    b->setIcon(icon);
    b->setIconSize(QSize(22, 22));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(46);
    // The editor's field or grid keeps the focus while a button is pressed.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, number] { ClickButton(number); });
    layout()->addWidget(b);
    m_buttons[number] = b;
    return b;
}

void CommandToolbar::setAllowAdd(bool allow)
{
    m_allowAdd = allow;
    updateButtons();
}

void CommandToolbar::setAllowEdit(bool allow)
{
    m_allowEdit = allow;
    updateButtons();
}

void CommandToolbar::setAllowDelete(bool allow)
{
    m_allowDelete = allow;
    updateButtons();
}

void CommandToolbar::showPrintButton(bool show)
{
    m_printShown = show;
    updateButtons();
}

bool CommandToolbar::isButtonEnabled(int button) const
{
    if (m_mode != EditorMode::Browse)
        return button == 1 || button == 2;
    switch (button) {
    case 1: return m_allowAdd;
    case 2: return m_allowEdit;
    case 3: return m_allowDelete;
    case 4: case 5: case 6: case 7: case 8: return true;
    case PrintButton: return m_printShown;
    // Number 9 and numbers outside 1 to 10 end here, which also keeps them away from the
    // arithmetic in press().
    default: return false;
    }
}

void CommandToolbar::ClickButton(int button)
{
    if (isButtonEnabled(button))
        press(button);
}

void CommandToolbar::press(int button)
{
    // The command follows from the mode the press found: button 2 while Adding gives SaveNew, and
    // the mode is then Browse.
    const EditorMode was = m_mode;
    Command c;
    switch (button) {
    case 1:
        c = was == EditorMode::Browse ? Command::Add
            : was == EditorMode::Adding ? Command::UndoAdd : Command::UndoEdit;
        m_mode = was == EditorMode::Browse ? EditorMode::Adding : EditorMode::Browse;
        break;
    case 2:
        c = was == EditorMode::Browse ? Command::Edit
            : was == EditorMode::Adding ? Command::SaveNew : Command::SaveEdit;
        m_mode = was == EditorMode::Browse ? EditorMode::Editing : EditorMode::Browse;
        break;
    case PrintButton:
        c = Command::Print;
        break;
    default: // 3..8 follow one another from Delete to Next
        // Button 5 gives 15 + 5 - 3 = 17, First. This holds only while Command lists Delete to
        // Next in the order of the buttons.
        c = static_cast<Command>(static_cast<int>(Command::Delete) + button - 3);
        break;
    }
    // Mode and buttons are settled before the event: a handler may press again.
    updateButtons();
    Q_EMIT command(static_cast<int>(c));
}

void CommandToolbar::updateButtons()
{
    const bool browsing = m_mode == EditorMode::Browse;
    m_buttons[1]->setText(browsing ? tr("Add") : tr("Undo"));
    m_buttons[1]->setIcon(standardIcon(this, browsing ? QStyle::SP_FileIcon : QStyle::SP_DialogCancelButton));
    m_buttons[2]->setText(browsing ? tr("Edit") : tr("Save"));
    m_buttons[2]->setIcon(standardIcon(this, browsing ? QStyle::SP_FileDialogDetailedView : QStyle::SP_DialogSaveButton));
    for (int n = 1; n <= PrintButton; ++n) {
        // Slot 9 of the array stays null.
        if (m_buttons[n])
            m_buttons[n]->setEnabled(isButtonEnabled(n));
    }
    // During an add or edit a shown print button is greyed but stays in view; only
    // showPrintButton(false) takes it away.
    m_buttons[PrintButton]->setVisible(m_printShown);
}

} // namespace lab::widgets
