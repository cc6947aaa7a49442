// Writes the four slips of a visit as PDF files, for a person to look at:
// slipgallery <folder> [tests]   (3 tests unless told; at most 8)

#include "platform/report/painter.h"
#include "slipfixture.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: slipgallery <folder>\n");
        return 2;
    }
    lab::text::registerTextTypes();
    lab::test::isolateUserFolders();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    lab::test::TempDatabase db;
    lab::test::addSampleCatalogue(db.connection());
    const int tests = argc > 2 ? qBound(1, QByteArray(argv[2]).toInt(), 8) : 3;
    QList<lab::reception::EntryLine> lines;
    for (int i = 0; i < tests; ++i) {
        const int id = 100 + i;
        db.connection().execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "TestNotes") VALUES (?, ?, ?, 'BIO', ?))"),
                                {id, QStringLiteral("Sample test %1").arg(i + 1), 100 * (i + 1),
                                 i % 2 ? QVariant(QStringLiteral("Fasting")) : QVariant()});
        lines << lab::test::line(id, QStringLiteral("Sample test %1").arg(i + 1), "100");
    }
    const int serial = tests == 3 ? lab::test::addThreeTestVisit(db.connection())
                                  : lab::reception::saveNewEntry(db.connection(), lab::test::sampleContext(),
                                                                 lab::test::sampleFields(), lines)
                                        .entrySerial;
    lab::test::setSlipGlobals();
    const QVariantMap panel = {{QStringLiteral("Title"), QStringLiteral("City Hospital Panel")},
                               {QStringLiteral("PatientNo"), QStringLiteral("A012")},
                               {QStringLiteral("LabRegisterNo"), QStringLiteral("345")}};
    for (int style = 0; style <= 3; ++style) {
        const auto doc = lab::test::printSlip(style, lab::test::slipRows(db.connection(), serial, panel));
        const QString file = folder.filePath(QStringLiteral("slip-%1tests-style%2-%3.pdf").arg(tests).arg(style).arg(doc.name));
        lab::report::exportPdf(doc, file);
        std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    }
    return 0;
}
