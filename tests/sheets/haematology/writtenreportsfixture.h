#pragma once

// Prothrombin times, bone marrows and RBC morphologies booked for a visit,
// with their rows saved, for the sheets' and the printed sections' tests.

#include "common/fixformats.h"
#include "common/printedsections.h"
#include "sheets/haematology/register.h"
#include "bloodcountfixture.h"
#include "printedsectionfixture.h"
#include "sheetkit.h"

namespace lab::test {

struct WrittenTest
{
    int testId;
    const char *name;
    const char *code;
    const char *table;
};

inline const QList<WrittenTest> &writtenTests()
{
    static const QList<WrittenTest> tests = {
        {61, "Prothrombin Time", "tblProTime", "tblProTime"},
        {62, "Clotting Time", "TagtblProTimeNoINR", "tblProTime"},
        {63, "Bone Marrow", "tblBone", "tblBone"},
        {64, "RBC Morphology", "tblRbcMorphology", "tblRbcMorphology"},
    };
    return tests;
}

inline const WrittenTest &writtenTest(const QString &code)
{
    for (const WrittenTest &t : writtenTests())
        if (code.trimmed() == QLatin1String(t.code))
            return t;
    return writtenTests().first();
}

// The sample catalogue with the tests above in Haematology.
inline void addWrittenCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    for (const WrittenTest &t : writtenTests())
        c.execute(
            QStringLiteral(
                R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
            {t.testId, QString::fromLatin1(t.name), QStringLiteral("600"), QStringLiteral("HAE"),
             QString::fromLatin1(t.code)});
}

// Blood Sugar (its result "96"), then each code's test booked with its row
// saved (none for an empty row); the visit and the booked tests' serials.
inline lab::reception::SavedEntry writtenVisit(lab::db::Connection &c,
                                               const QList<std::pair<QString, StoredRow>> &tests)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (const auto &[code, row] : tests)
        lines << line(writtenTest(code).testId, QString::fromLatin1(writtenTest(code).name), "600");
    auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    saved.detailSerials.removeFirst();
    for (int i = 0; i < tests.size(); ++i)
        if (!tests[i].second.isEmpty())
            saveRow(c, QString::fromLatin1(writtenTest(tests[i].first).table), saved.detailSerials[i], tests[i].second);
    return saved;
}

// What result entry or direct entry hands the opener for a booked test of `code`.
inline lab::SheetRequest writtenRequest(const QString &code, int detailSerial)
{
    lab::SheetRequest request;
    request.code = code;
    request.detailSerial = QString::number(detailSerial);
    request.testName = QString::fromLatin1(writtenTest(code).name);
    request.labNo = QStringLiteral("A001");
    request.patientName = QStringLiteral("Amina Bibi");
    return request;
}

// Once per test program: the sheets and sections known, the user's folders set aside.
inline void startHaematologyTests()
{
    lab::text::registerTextTypes();
    isolateUserFolders();
    lab::haematology::registerSheets();
    lab::haematology::registerSections();
}

// A new sheet in `slot` over the booked test, shown and active, the focus on its save button.
template <class Sheet>
Sheet &openSheet(std::unique_ptr<Sheet> &slot, int detailSerial)
{
    slot = std::make_unique<Sheet>();
    sheet::showOver(*slot, detailSerial);
    return *slot;
}

// The section printed alone for booked test 1, whose row of `table` is saved first.
inline SectionPrint printStored(const char *section, const char *table, const StoredRow &row)
{
    saveRow(lab::gCnn, QString::fromLatin1(table), 1, row);
    return printSection(lab::PrintedSections::instance().create(QString::fromLatin1(section), 1));
}

// The named controls that printed, each with its text and its top from
// the section's top, then the section's height: "Site:@60 Remarks:-@870 | 1230".
inline QString printedControls(const SectionPrint &p, std::initializer_list<const char *> names)
{
    QStringList parts;
    for (const char *name : names)
        if (p.shown.contains(QString::fromLatin1(name)))
            parts
                << QStringLiteral("%1@%2").arg(p.text(QString::fromLatin1(name))).arg(p.top(QString::fromLatin1(name)));
    parts << QStringLiteral("| %1").arg(p.height);
    return parts.join(u' ');
}

} // namespace lab::test
