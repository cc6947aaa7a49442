// A reception counter typing visits through the window, for the test of two
// counters saving at the same moment:
//   countersaver <database> <workstation> <visits>
// where the database is a TempDatabase's address() holding the sample
// catalogue. Visit n books tests 10, 20 and 21 and carries "w-n" as its
// register number; each saved visit's lab number is printed on a line.

#include "common/globals.h"
#include "platform/report/painter.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/frmentpatcounter1.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using lab::reception::frmEntPatCounter1;

namespace {

void typeInto(QWidget *w, const QString &text)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w, text);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: countersaver <database> <workstation> <visits>\n");
        return 1;
    }
    lab::text::registerTextTypes();
    lab::test::isolateUserFolders();
    const QString workstation = args[2];
    const int visits = args[3].toInt();
    try {
        lab::gCnn.open(lab::test::dataSourceAt(args[1]));
        lab::LoadSysValues();
        lab::InitEntryOptions();
        lab::gIsManager = true;
        lab::gUserName = QString(QStringLiteral("Counter ") + workstation);
        lab::report::setDirectPrinter([](lab::report::Report &) {});

        // A box would wait for a person: each is answered and ends the run.
        lab::ui::BoxGuard boxes;
        frmEntPatCounter1 w;
        w.show();
        std::printf("ready\n");
        std::fflush(stdout);
        for (int n = 1; n <= visits; ++n) {
            w.cmdAddNewPatient->click();
            typeInto(w.txtRsFields[frmEntPatCounter1::BoxName]->editor(), QStringLiteral("Patient %1-%2").arg(workstation).arg(n));
            typeInto(w.txtRsFields[frmEntPatCounter1::BoxRegisterNo]->editor(), QStringLiteral("%1-%2").arg(workstation).arg(n));
            QTest::keyClick(w.txtRsFields[frmEntPatCounter1::BoxRegisterNo]->editor(), Qt::Key_F4);
            QApplication::processEvents();
            for (const char *code : {"10", "20", "21"}) {
                QWidget *cell = QApplication::focusWidget();
                QTest::keyClicks(cell, QString::fromLatin1(code));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QApplication::processEvents();
            }
            w.cmdAddNewPatient->click();
            if (!boxes.requests().isEmpty())
                throw lab::Error(lab::ErrorCode::BadArguments, QStringLiteral("visit %1: %2").arg(n).arg(boxes.requests()[0].text));
            if (w.addFlag())
                throw lab::Error(lab::ErrorCode::BadArguments, QStringLiteral("visit %1 was not saved: %2").arg(n).arg(w.statusText()));
            std::printf("%s\n", qPrintable(w.boxText(frmEntPatCounter1::BoxLabNo)));
            std::fflush(stdout);
        }
    } catch (const lab::Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        lab::gCnn.close();
        return 2;
    }
    lab::gCnn.close();
    return 0;
}
