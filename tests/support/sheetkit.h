#pragma once

// The keyboard as an operator uses it on a result sheet.

#include "common/globals.h"
#include "common/fixformats.h"
#include "common/resultsheet.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace lab::test::sheet {

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// A key as the keyboard gives it: the press to the focused control, the
// release to whatever has the focus once the press is taken (nothing once a
// saved sheet has closed).
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(focused(), key, modifiers);
    if (focused())
        QTest::keyRelease(focused(), key, modifiers);
}

inline void press(char key)
{
    QTest::keyPress(focused(), key);
    if (focused())
        QTest::keyRelease(focused(), key);
}

inline void type(const QString &text)
{
    for (QChar c : text)
        press(c.toLatin1());
}

inline QWidget *saveButton(const ResultSheet &sheet)
{
    return sheet.cmdSave;
}

// Every box's text, in box order.
inline QStringList fieldTexts(const ResultSheet &sheet)
{
    QStringList texts;
    for (int i = 0; i < sheet.fieldCount(); ++i)
        texts << sheet.fieldText(i);
    return texts;
}

// The stored columns of a booked test's row as texts (a Null as "<null>");
// empty when there is no row.
inline QStringList storedTexts(const QString &table, const QStringList &columns, int detailSerial)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << lab::db::quoteIdentifier(c);
    const QVariantList row = lab::gCnn
                                 .query(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM ") + lab::db::quoteIdentifier(table)
                                            + QStringLiteral(R"( WHERE "DetailSerial" = ?)"),
                                        {detailSerial})
                                 .rows.value(0);
    QStringList texts;
    for (const QVariant &v : row)
        texts << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return texts;
}

// Over the booked test `detailSerial`, shown and active: the first activation
// has read its row and the focus is on the save button.
inline void showOver(ResultSheet &sheet, int detailSerial)
{
    sheet.txtDetailSerial->setText(QString::number(detailSerial));
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
}

inline const QString NothingTyped = QStringLiteral("Nothing was typed on this sheet. Save the normal report?");

// Runs `save` (the save button pressed, say) on a new sheet on which
// nothing was typed: the sheet asks once, and is answered Yes.
inline void savingAsOffered(const std::function<void()> &save)
{
    lab::ui::BoxGuard boxes({lab::ui::Button::Yes});
    save();
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.requests().first().text, NothingTyped);
}

inline void saveAsOffered(ResultSheet &sheet)
{
    savingAsOffered([&] { sheet.save(); });
}

// Panel 1 of the sheet's status bar.
inline QString statusText(const ResultSheet &sheet)
{
    const auto *bar = sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    const auto panels = bar->findChildren<QLabel *>();
    return panels.isEmpty() ? QString() : panels.first()->text();
}

// Into box i by the keyboard: "N" on the save button, then Down (which
// reaches boxes that are no tab stops as well).
inline void goTo(ResultSheet &sheet, int i)
{
    sheet.cmdSave->setFocus(Qt::OtherFocusReason);
    press('n');
    for (int k = 0; k < i; ++k)
        press(Qt::Key_Down);
}

// The same, where box i takes the focus.
inline void goToBox(ResultSheet &sheet, int i)
{
    goTo(sheet, i);
    QCOMPARE(focused(), sheet.testField(i));
}

// Opens the request's sheet as `caller` opens it, over a window of its own,
// and runs `drive` on the sheet while it is shown; the sheet is closed
// afterwards when `drive` left it open. Returns what the opener returned.
inline bool openAndDrive(SheetCaller caller, const SheetRequest &request,
                         const std::function<void(ResultSheet &)> &drive)
{
    QWidget owner;
    owner.show();
    QTimer::singleShot(0, [&] {
        auto *sheet = qobject_cast<ResultSheet *>(QApplication::activeModalWidget());
        QVERIFY(sheet);
        // A failed step leaves the sheet open: close it, or the test would wait for ever.
        const auto closing = qScopeGuard([sheet] {
            if (sheet->isVisible())
                sheet->reject();
        });
        drive(*sheet);
    });
    return openFixFormatSheet(caller, request, &owner);
}

} // namespace lab::test::sheet
