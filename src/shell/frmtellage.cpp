/*
 * Turns an age typed as a number into words, so that a user can practise the notation. A left
 * click on the picture reaches ImgAns_Click through the event filter, which sends the text to
 * AgeToWords and shows the answer in lblAgeResult. That label shares its place with the examples,
 * which return as soon as the text changes.
 */
#include "shell/frmtellage.h"

#include "common/agetext.h"
#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace lab::shell {

frmTellAge::frmTellAge(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTellAge"));
    setWindowTitle(QStringLiteral("Age Practice Form"));

    Label1 = new QLabel(QStringLiteral("Enter Age:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(5);
    ImgAns = new QLabel(this);
    ImgAns->setObjectName(QStringLiteral("ImgAns"));
    ImgAns->setToolTip(QStringLiteral("Click Him"));
    ImgAns->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    ImgAns->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the form watches the picture's events and eventFilter
    // makes the click out of them.
    ImgAns->installEventFilter(this);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblAgeResult = new QLabel(this);
    lblAgeResult->setObjectName(QStringLiteral("lblAgeResult"));
    lblAgeResult->setTextFormat(Qt::PlainText);
    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblMessage, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(ImgAns, 1, 2);
    grid->addWidget(lblAgeResult, 2, 0, 1, 3);
    grid->addWidget(Command1, 3, 2);
    grid->setRowStretch(2, 1);

    lblMessage->setText(QStringLiteral("Dear ") + gUserName.toString()
                        + QStringLiteral("\nClick Pimoru To Get Age Answer Entered!"));
    m_examples = QStringLiteral("<<-------- Eamples -------->>\n"
                                "9 => Nine Years.\n"
                                "0.1 => One Month.\n"
                                "0.017 => Seventeen Days.\n"
                                "0.040 => One Month Ten Days (Forty Days)");
    lblAgeResult->setText(m_examples);

    // Editing brings the examples back, so an answer never stands beside an age it was not worked
    // out from.
    connect(Text1, &QLineEdit::textChanged, this, [this] { lblAgeResult->setText(m_examples); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the form only while the focus is in it or its children; the default context
    // would answer anywhere in the same top-level window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmTellAge::openfrm(QWidget *objfrm)
{
    objfrm->show();
}

void frmTellAge::ImgAns_Click()
{
    try {
        // AgeToWords runs before setText, so when it throws the label keeps its former text and
        // only the error box appears.
        lblAgeResult->setText(QStringLiteral("Age is =\n") + AgeToWords(Text1->text()));
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Age Practice Form"));
    }
}

bool frmTellAge::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, because only a mouse event may be read as a
    // QMouseEvent.
    if (watched == ImgAns && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ImgAns_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lab::shell
