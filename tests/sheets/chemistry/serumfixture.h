#pragma once

// Serum panels (electrolytes, thyroid hormones, glucose tolerance) booked
// for a visit with their rows saved, for the sheets and the patient report.

#include "common/fixformats.h"
#include "common/printedsections.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "chemistrykit.h"
#include "patientresultsfixture.h"
#include "printedsectionfixture.h"

namespace lab::test {

// A serum panel of the catalogue: its test and fixed-format code.
struct SerumPanel
{
    int testId;
    const char *name;
    const char *code;
    const char *table;
};

inline const QList<SerumPanel> &serumPanels()
{
    static const QList<SerumPanel> panels = {
        {41, "Serum Electrolytes", "tblElectro", "tblElectro"},
        {42, "Electrolytes With Chloride", "tblElectro1", "tblElectro"},
        {43, "Electrolytes (mmol)", "tblElectro2", "tblElectro"},
        {44, "Thyroid Profile", "tblT3T4TSH", "tblT3T4TSH"},
        {45, "Glucose Tolerance Test", "tblGTT", "tblGTT"},
    };
    return panels;
}

inline const SerumPanel &serumPanel(const QString &code)
{
    for (const SerumPanel &p : serumPanels())
        if (code == QLatin1String(p.code))
            return p;
    return serumPanels().first();
}

// The sample catalogue with the serum panels in Biochemistry.
inline void addSerumCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    for (const SerumPanel &p : serumPanels())
        c.execute(
            QStringLiteral(
                R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
            {p.testId, QString::fromLatin1(p.name), QStringLiteral("500"), QStringLiteral("BIO"),
             QString::fromLatin1(p.code)});
}

// Saves the first values.size() columns of a booked test's row.
inline void saveSerumRow(lab::db::Connection &c, const QString &table, int detailSerial, const QStringList &values)
{
    lab::db::ColumnValues row{{QStringLiteral("DetailSerial"), detailSerial}};
    const QStringList columns = resultColumns(table);
    for (int i = 0; i < values.size(); ++i)
        row.append({columns[i], values[i]});
    lab::db::insertRow(c, table, row);
}

// What result entry hands the opener for a booked panel: the code as given,
// the panel's name, the lab number and the patient.
inline lab::SheetRequest serumRequest(const QString &code, int detailSerial)
{
    lab::SheetRequest request;
    request.code = code;
    request.detailSerial = QString::number(detailSerial);
    request.testName = QString::fromLatin1(serumPanel(code.trimmed()).name);
    request.labNo = QStringLiteral("A001");
    request.patientName = QStringLiteral("Amina Bibi");
    return request;
}

// The section printed alone for booked test 1, whose row of `table` is
// saved with `values` first.
inline SectionPrint printSaved(const QString &section, const QString &table, const QStringList &values)
{
    saveSerumRow(lab::gCnn, table, 1, values);
    return printSection(lab::PrintedSections::instance().create(section, 1));
}

// A visit of Blood Sugar and one booked test per panel result, each with
// its row saved (none for an empty list of values); returns the visit's serial and the booked tests' serials.
struct SerumVisit
{
    int entrySerial = 0;
    QList<int> detailSerials;
};

inline SerumVisit serumVisit(lab::db::Connection &c, const QList<std::pair<QString, QStringList>> &results)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (const auto &[code, values] : results)
        lines << line(serumPanel(code).testId, QString::fromLatin1(serumPanel(code).name), "500");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    SerumVisit visit{saved.entrySerial, {}};
    for (int i = 0; i < results.size(); ++i) {
        const int serial = saved.detailSerials[i + 1];
        visit.detailSerials << serial;
        if (results[i].second.isEmpty())
            continue; // booked, nothing saved yet
        saveSerumRow(c, QString::fromLatin1(serumPanel(results[i].first).table), serial, results[i].second);
    }
    return visit;
}

} // namespace lab::test
