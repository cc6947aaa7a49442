#pragma once

// The keyboard and mouse as a receptionist uses them on a window's boxes.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace lab::test {

// Puts the keyboard into a box, as a click does.
inline void enter(QWidget *w)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

inline void typeInto(QWidget *w, const QString &text)
{
    enter(w);
    QTest::keyClicks(w, text);
    QApplication::processEvents();
}

inline void leave(QWidget *w)
{
    w->clearFocus();
    QApplication::processEvents();
}

} // namespace lab::test
