#pragma once

// The keyboard as an operator uses it on a result sheet.

#include "common/resultsheet.h"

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
