// Writes the four slips of a visit as PDF files, for a person to look at:
// slipgallery <folder> [tests] [counter] [letterhead] [nodiscount] [nonotes]
// (3 tests unless told, at most 8; a panel patient unless "counter").

#include "platform/report/painter.h"
#include "slipfixture.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// Saves one visit in a temporary database and prints that same visit once for each layout, so the
// four files can be compared page by page. Without a folder argument it returns 2 before any
// database is created.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: slipgallery <folder> [tests] [counter] [letterhead] [nodiscount] [nonotes]\n");
        return 2;
    }
    lab::text::registerTextTypes();
    lab::test::isolateUserFolders();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    lab::test::TempDatabase db;
    lab::test::addSampleCatalogue(db.connection());
    // The count is read from the second argument alone, so it must be given before any option.
    // Text that is no number reads as 0 and is raised to 1; 12 is lowered to 8.
    const int tests = argc > 2 ? qBound(1, QByteArray(argv[2]).toInt(), 8) : 3;
    QList<lab::reception::EntryLine> lines;
    for (int i = 0; i < tests; ++i) {
        const int id = 100 + i;
        // Every second test gets a note and the others Null, so a visit of these tests shows both
        // kinds of line.
        db.connection().execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "TestNotes") VALUES (?, ?, ?, 'BIO', ?))"),
                                {id, QStringLiteral("Sample test %1").arg(i + 1), 100 * (i + 1),
                                 i % 2 ? QVariant(QStringLiteral("Fasting")) : QVariant()});
        lines << lab::test::line(id, QStringLiteral("Sample test %1").arg(i + 1), "100");
    }
    // A visit of 3 comes from the fixture, with its own tests 10, 11 and 20; the lines built above
    // serve the other counts.
    const int serial = tests == 3 ? lab::test::addThreeTestVisit(db.connection())
                                  : lab::reception::saveNewEntry(db.connection(), lab::test::sampleContext(),
                                                                 lab::test::sampleFields(), lines)
                                        .entrySerial;
    lab::test::setSlipGlobals();
    QStringList options;
    for (int i = 3; i < argc; ++i)
        options << QString::fromLocal8Bit(argv[i]);
    // A fixed entry time (a save takes the clock's), so two runs print alike and can be compared.
    QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                           {QStringLiteral("LabRegisterNo"), QStringLiteral("345")},
                           {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    if (!options.contains(QLatin1String("counter")))
        changes.insert(QStringLiteral("Title"), QStringLiteral("City Hospital Panel"));
    if (options.contains(QLatin1String("nodiscount"))) {
        changes.insert(QStringLiteral("DiscAmount"), 0);
        changes.insert(QStringLiteral("DiscountGivenBy"), QString());
        changes.insert(QStringLiteral("DiscountReason"), QString());
    }
    // An invalid QVariant still counts as a value in the map, so copyRows() puts Null in place of
    // the stored note.
    if (options.contains(QLatin1String("nonotes")))
        changes.insert(QStringLiteral("TestNotes"), QVariant());
    const bool letterHead = options.contains(QLatin1String("letterhead"));
    // The options join the file name, as in "-counter-letterhead", so runs with different options
    // into one folder keep separate files.
    const QString variant = options.isEmpty() ? QString() : QLatin1Char('-') + options.join(QLatin1Char('-'));
    for (int style = 0; style <= 3; ++style) {
        // The global is set before the layout is created and run, as printSlip() does.
        lab::gPatientSlipStyle = quint8(style);
        auto slip = lab::reception::createSlipLayout(style);
        slip->dataControl().setRecordset(lab::test::slipRows(db.connection(), serial, changes));
        // run() produces the finished document, so changes to the layout have to come before it.
        if (letterHead)
            lab::reception::applyLetterHeadChanges(*slip, 1440);
        const auto doc = slip->run();
        const QString file = folder.filePath(
            QStringLiteral("slip-%1tests%2-style%3-%4.pdf").arg(tests).arg(variant).arg(style).arg(doc.name));
        lab::report::exportPdf(doc, file);
        std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    }
    return 0;
}
