#pragma once

// The keyboard as an operator uses it on a result sheet.

#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

// Into box i by the keyboard: "N" on the save button, then Down i times.
inline void goToBox(ResultSheet &sheet, int i)
{
    sheet.cmdSave->setFocus(Qt::OtherFocusReason);
    press('n');
    for (int k = 0; k < i; ++k)
        press(Qt::Key_Down);
    QCOMPARE(focused(), sheet.testField(i));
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

} // namespace lab::test::sheet
