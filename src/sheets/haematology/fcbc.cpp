/*
 * Builds the blood count's entry sheet: a list of boxes and a plan of percentage groups go to
 * BloodCountSheet, then the constructor lays the boxes out and moves 23 of them into a floating
 * frame. When the sheet's data is in, loaded() places that frame and opens it if a stored layout
 * number is above 1. After that, clicks on the sheet and the event filter on the frame and its
 * drag grip show, hide and move it. The layout number is proposed from the settings when the sheet
 * is built and written back when it closes.
 */
#include "sheets/haematology/fcbc.h"

#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/settings.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace lab::haematology {

namespace {

// Box numbers.
constexpr int CbcRemarks = 38;
constexpr int CbcLayout = 39;

// The operator's last layout number.
const QString settingsApp = QStringLiteral("KorviLab");
const QString settingsSection = QStringLiteral("CBC");
const QString settingsKey = QStringLiteral("FormatNoNormal");

// Both ends are included: range(4, 12) gives nine boxes, and a start above the end gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> boxes;
    for (int i = from; i <= to; ++i)
        boxes << i;
    return boxes;
}

// A box's number is its place in this list. The constants and ranges here need
// countsAndDifferential() to fill 0 to 14; the 23 percentages then take 15 to 37, the remarks 38
// and the layout number 39. A box put in between would shift the plan, the frame's groups and the
// tab chain.
SheetDescription bloodCount()
{
    using S = BloodCountSheet;
    SheetDescription d;
    d.table = QStringLiteral("tblCbc");
    d.boxes = S::countsAndDifferential();
    for (int i = 15; i <= 37; ++i)
        d.boxes << S::percentBox();
    d.boxes << S::remarksBox() << S::layoutNumberBox();
    d.enterInMultiLine = false;
    d.hints = true;
    return d;
}

// The standard differential, boxes 4 to 12, carries no layout number; the frame's three groups
// carry 2, 3 and 4. These ranges must stay equal to the groups in buildFrame().
BloodCountSheet::Plan bloodCountPlan()
{
    using Arithmetic = PercentGroup::Arithmetic;
    return {
        {
            {PercentGroup(range(4, 12), Arithmetic::WholeNumbers), {}},
            {PercentGroup(range(15, 24), Arithmetic::WholeNumbers), QStringLiteral("2")},
            {PercentGroup(range(25, 31), Arithmetic::WholeNumbers), QStringLiteral("3")},
            {PercentGroup(range(32, 37), Arithmetic::WholeNumbers), QStringLiteral("4")},
        },
        Normoblast,
        CountErr,
        CbcRemarks,
        CbcLayout,
        false,
    };
}

} // namespace

FCbc::FCbc(QWidget *parent)
    : BloodCountSheet(bloodCount(), bloodCountPlan(), parent)
{
    setObjectName(QStringLiteral("FCbc"));
    QGridLayout *grid = takeRows();
    for (int i = 0; i < 4; ++i)
        placeBox(grid, i, i + 1, 0);
    grid->addWidget(lblDLC, 0, 3);
    // Row 0 is the heading's, so box 4 goes to row 1 and box 12 to row 9.
    for (int i = 4; i <= Normoblast; ++i)
        placeBox(grid, i, i - 3, 3);
    grid->addWidget(lblWBC, Normoblast - 3, 5);
    grid->addWidget(testField(CountErr), Normoblast - 3, 6);
    placeBox(grid, CbcRemarks, 11, 0);
    placeBox(grid, CbcLayout, 12, 5);
    grid->setColumnStretch(7, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_FileDialogDetailedView));
    Image1->setToolTip(QStringLiteral("Click on Form to Hide/Show Other Formats of DLC"));
    grid->addWidget(Image1, 0, 6);

    buildFrame();
    // Tab runs through the counts and the standard differential to the remarks, and only then
    // through the frame's boxes to the layout number.
    QList<int> chain = range(0, Normoblast);
    chain << CbcRemarks << range(15, 37) << CbcLayout;
    setTabChain(chain);

    QString last = QStringLiteral("1");
    try {
        last = ui::getSetting(settingsApp, settingsSection, settingsKey, last);
    } catch (const Error &) {
        // An unreadable store proposes the first full layout, as an empty one does.
    }
    setFieldText(CbcLayout, last);
}

void FCbc::buildFrame()
{
    FrameOtherDLC = new QGroupBox(QStringLiteral("Other DLC Formats including Leuckocytes etc."), this);
    FrameOtherDLC->setObjectName(QStringLiteral("FrameOtherDLC"));
    auto *grid = new QGridLayout(FrameOtherDLC);
    const int groups[][2] = {{15, 24}, {25, 31}, {32, 37}};
    for (int g = 0; g < 3; ++g)
        for (int i = groups[g][0]; i <= groups[g][1]; ++i) {
            // Qt hides a widget when its parent changes, so each part is shown again below; inside
            // the hidden frame it appears only when the frame does. Box 25, the first of the
            // second group, lands in row 0, column 3.
            fieldCaption(i)->setParent(FrameOtherDLC);
            testField(i)->setParent(FrameOtherDLC);
            lblValue[i]->setParent(FrameOtherDLC);
            placeBox(grid, i, i - groups[g][0], g * 3);
            for (QWidget *w : {static_cast<QWidget *>(fieldCaption(i)), testField(i), static_cast<QWidget *>(lblValue[i])})
                w->show(); // shown with the frame

        }
    FrameOtherDLC->adjustSize();
    FrameOtherDLC->hide();
    FrameOtherDLC->installEventFilter(this);

    ImageDrag = new QLabel(this);
    ImageDrag->setObjectName(QStringLiteral("ImageDrag"));
    ImageDrag->setPixmap(style()->standardPixmap(QStyle::SP_TitleBarNormalButton).scaled(16, 16));
    ImageDrag->setToolTip(QStringLiteral("Drag to move the other formats"));
    ImageDrag->setCursor(Qt::SizeAllCursor);
    ImageDrag->adjustSize();
    ImageDrag->installEventFilter(this);

    setMinimumSize(1100, 560);
}

// The point is the frame's corner, and the grip stands directly above it: with a grip 16 high,
// (700, 60) puts the grip at y 44. Neither is in the sheet's grid, so both are raised over the
// boxes they may cover.
void FCbc::placeFrame(QPoint topLeft)
{
    ImageDrag->move(topLeft.x(), topLeft.y() - ImageDrag->height());
    FrameOtherDLC->move(topLeft);
    FrameOtherDLC->raise();
    ImageDrag->raise();
}

void FCbc::loaded()
{
    // The captions are the columns' names now: the frame takes their width
    // and stands right of the standard differential until the operator moves it.
    FrameOtherDLC->adjustSize();
    // The new captions may have changed the columns, so the layout is run now; otherwise the
    // geometry read next could be out of date.
    layout()->activate();
    const QRect check = testField(CountErr)->geometry();
    placeFrame(QPoint(check.right() + 12, lblDLC->y() + ImageDrag->height()));
    // A new count keeps the frame closed whatever number is proposed. For a stored one, 1 leaves
    // it closed, 2 and 3 open it on the right, and 4 opens it over the standard differential at
    // the same height.
    if (rowStored()) {
        const double number = text::val(fieldText(CbcLayout));
        if (number > 1)
            FrameOtherDLC->show();
        if (number == 4)
            placeFrame(QPoint(lblDLC->x(), FrameOtherDLC->y()));
    }
    applyLocks();
}

void FCbc::applyLocks()
{
    // Each count is set both ways: "H1H3" in pHides locks boxes 1 and 3 and unlocks 0 and 2.
    for (int k = 0; k < 4; ++k)
        setFieldLocked(k, pHides.contains(u'H' + QString::number(k)));
}

bool FCbc::event(QEvent *event)
{
    // Writing pHides locks nothing by itself, so the locks are worked out again when the window
    // becomes active, once the first focus is no longer pending.
    if (event->type() == QEvent::WindowActivate && !firstFocusPending())
        applyLocks();
    return BloodCountSheet::event(event);
}

void FCbc::mousePressEvent(QMouseEvent *event)
{
    // The sheet's free area, Image1 and the frame itself show or hide the frame.
    FrameOtherDLC->setVisible(!FrameOtherDLC->isVisible());
    event->accept();
}

// The sheet widens to take the frame in when it shows; while it is hidden
// the sheet keeps its own width, which fits a small screen.
void FCbc::fitFrame()
{
    // A frame whose right edge is at 1180 needs a width of 1192; a sheet already that wide keeps
    // its size.
    const int right = FrameOtherDLC->geometry().right() + 12;
    if (width() < right)
        resize(right, height());
}

bool FCbc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FrameOtherDLC && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        if (FrameOtherDLC->isVisible())
            fitFrame();
        return false;
    }
    if (watched != ImageDrag)
        return BloodCountSheet::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        FrameOtherDLC->setEnabled(true);
        FrameOtherDLC->show();
        break;
    // The press is kept here. Passed on, it would reach mousePressEvent() and hide the frame about
    // to be dragged.
    case QEvent::MouseButtonPress:
        m_dragging = true;
        return true;
    case QEvent::MouseMove:
        if (m_dragging) {
            // The position is relative to the grip, so it is mapped to the sheet. While dragging,
            // the grip's corner follows the pointer: at (400, 200) a grip 16 high leaves the frame
            // at y 216. On release placeFrame() puts the frame itself at the pointer.
            const QPoint at = ImageDrag->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
            FrameOtherDLC->setEnabled(false);
            ImageDrag->move(at);
            FrameOtherDLC->move(at.x(), at.y() + ImageDrag->height());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            // A drop over the frame lands where it points on the sheet, as a drop beside it does.
            placeFrame(ImageDrag->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint()));
            FrameOtherDLC->setEnabled(true);
            FrameOtherDLC->show();
            return true;
        }
        break;
    default: break;
    }
    return false;
}

void FCbc::done(int result)
{
    // This runs for every result, so a cancelled sheet stores its layout number too.
    try {
        ui::saveSetting(settingsApp, settingsSection, settingsKey, leadingNumberText(fieldText(CbcLayout)));
    } catch (const Error &) {
        // The proposal for the next count is a convenience; the sheet closes all the same.
    }
    BloodCountSheet::done(result);
}

} // namespace lab::haematology
