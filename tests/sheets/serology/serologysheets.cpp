// Shows one serology sheet over a booked test of a scratch database, for a
// person to try by hand (under Xvfb, say): serologysheets <sheet class>
// ("FWidal", "FBrucella1", ...). It stays open until it is saved or closed.

#include "common/resultsheet.h"
#include "sheets/serology/register.h"
#include "workstation.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: serologysheets <sheet class>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::serology::registerSheets();
    const QString name = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(name, nullptr));
    if (!sheet) {
        std::fprintf(stderr, "no sheet %s\n", argv[1]);
        return 2;
    }
    sheet->setWindowTitle(name + QStringLiteral("  For Patinet Id: A012.  (Amina Bibi)"));
    sheet->txtDetailSerial->setText(QStringLiteral("1"));
    return sheet->exec();
}
