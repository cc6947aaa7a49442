#pragma once

// For the gallery programs: a result sheet shown over a booked test, typed
// into as an operator would, and pictured (run on a display).

#include "common/resultsheet.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace lab::test {

// Shows the sheet registered as `name` over the booked test, types each of
// `keys` into box 0, 1, ... in turn with Enter after each, writes the
// sheet's picture to <folder>/<name in lower case>.png and closes it unsaved.
inline void pictureSheet(const QDir &folder, const QString &name, int detailSerial, const QStringList &keys)
{
    std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(name, nullptr));
    sheet->setWindowTitle(name + QStringLiteral("  For Patinet Id: A012.  (Amina Bibi)"));
    sheet->txtDetailSerial->setText(QString::number(detailSerial));
    sheet->show();
    sheet->activateWindow();
    if (!QTest::qWaitForWindowActive(sheet.get()))
        std::fprintf(stderr, "%s did not become active\n", qPrintable(name));
    QTest::keyClick(sheet->cmdSave, Qt::Key_Right);
    for (const QString &typed : keys) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::qWait(200);
    const QString file = folder.filePath(name.toLower() + QStringLiteral(".png"));
    sheet->grab().save(file);
    std::printf("%s\n", qPrintable(file));
    sheet->reject();
}

} // namespace lab::test
