/*
 * Runs the stock posting from a small window with a progress bar. The post button counts the
 * waiting movements, asks, and calls postStock in the same thread; postStock calls showProgress
 * after each movement, which lets pending events in and answers whether to go on. A Stop click
 * handled there only sets m_stopAsked, which showProgress then returns as a refusal. m_running
 * spans the run and keeps a second run and Exit out.
 */
#include "stock/frmstkpost.h"

#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/msgbox.h"
#include "stock/stockposting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace lab::stock {

namespace {

const QString Caption = QStringLiteral("Posting Of Stock Items");

} // namespace

frmStkPost::frmStkPost(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStkPost"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Zero of one shows an empty bar; a range of 0 to 0 would make Qt show a busy indicator.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    cmdPost = new QPushButton(QStringLiteral("&Post Stocks"), this);
    cmdPost->setObjectName(QStringLiteral("cmdPost"));
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("&Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdStop);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    resize(460, 110);

    connect(cmdPost, &QPushButton::clicked, this, &frmStkPost::cmdPost_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmStkPost::cmdStop_Click);
    connect(Command1, &QPushButton::clicked, this, &frmStkPost::Command1_Click);
}

bool frmStkPost::showProgress(int done, int total)
{
    setWindowTitle(Caption + QStringLiteral("...   Processing Record: ") + text::str(done) + QStringLiteral(" /")
                   + text::str(total));
    // The total is set at every call, since the run may find more movements than were counted
    // before the question.
    ProgressBar1->setMaximum(total);
    ProgressBar1->setValue(done);
    // Stop is read between movements.
    QCoreApplication::processEvents();
    return !m_stopAsked;
}

void frmStkPost::cmdPost_Click()
{
    if (m_running)
        return;
    ui::Hourglass hourglass;
    try {
        const int waiting = countUnposted(gCnn);
        // With nothing waiting the question is skipped but the run goes ahead: postStock also
        // records booked tests that use no items.
        if (waiting > 0) {
            ProgressBar1->setMaximum(waiting);
            ProgressBar1->setVisible(true);
            // The wait cursor goes before the question, as the user has to answer it.
            hourglass.end();
            // Counted before the question: what other workstations save while
            // it waits is posted too, so the number is the least it posts.
            if (ui::msgBox(QStringLiteral("Do You Want to Post at least") + text::str(waiting)
                               + QStringLiteral(" Non Posted Records.\nPosting cannot be Undone later."),
                           ui::Style::OKCancel + ui::Style::Question, QStringLiteral("Korvi Vemo"))
                != ui::Button::OK)
                return;
        }
        hourglass.end(); // the run has its own
        // The question waited on the user: the run posts what is unposted
        // when it takes the lock, however much that is now.
        m_running = true;
        // A stop left from an earlier run would otherwise end this one at its first movement.
        m_stopAsked = false;
        cmdPost->setEnabled(false);
        Command1->setEnabled(false);
        cmdStop->setEnabled(true);
        // Puts the window back on every way out, also when postStock throws; the buttons are then
        // live again before the error box opens.
        const auto done = qScopeGuard([this] {
            m_running = false;
            cmdPost->setEnabled(true);
            Command1->setEnabled(true);
            cmdStop->setEnabled(false);
            ProgressBar1->setValue(0);
        });
        PostingResult result;
        {
            ui::Hourglass posting;
            result = postStock(gCnn, [this](int d, int t) { return showProgress(d, t); });
        }
        if (result.stopped) {
            setWindowTitle(Caption);
            ui::msgBox(QStringLiteral("Posting Stopped: nothing was posted."), ui::Style::Information,
                       QStringLiteral("Korvi Vemo"));
        }
    } catch (const Error &e) {
        // Still on if the count itself failed, so it is ended before the error box.
        hourglass.end();
        ui::errorBox(e, QStringLiteral("Stock Posting Error"));
    }
}

void frmStkPost::cmdStop_Click()
{
    m_stopAsked = true;
}

// Closing deletes the window, which the run still uses through showProgress and its guard, so Exit
// waits for the run's end.
void frmStkPost::Command1_Click()
{
    if (!m_running)
        close();
}

} // namespace lab::stock
