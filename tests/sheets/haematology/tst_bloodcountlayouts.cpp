/*
 * Checks the printed sections of the blood counts: which counts show, stay blank or are hidden,
 * what the labels say, and that texts along a row do not meet. Each check stores a row through
 * print(), which looks up the layout by name, saves into that layout's table and has
 * PrintedSections create the section for the same detail serial. The resulting SectionPrint is
 * then compared as a one-line picture, as label texts or by the edges of its items. A Workstation
 * must be set in m_station before print() is called, and cleanup() drops it after each data row.
 */
#include "common/printedsections.h"
#include "bloodcountfixture.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "sheets/haematology/bloodcountlayouts.h"
#include "sheets/haematology/register.h"
#include "platform/report/textlayout.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

#include <algorithm>

using namespace lab::test;

namespace {

// An ordinary count that the cases change one or two columns of through with(), which works on a
// copy. The blank CountErrMsg is replaced where the counting check has to appear.
const StoredRow typical = {{"Heamoglobin", "12.5"}, {"TLC", "7500"},      {"ESR", "12"},      {"Platelets", "250000"},
                           {"Neutrophil", "60"},    {"Lymphocytes", "30"}, {"Monocytes", "6"}, {"Eosinophils", "4"},
                           {"Normoblast", "2"},     {"CountErrMsg", ""},   {"Remarks", "note"}};

// The picture of the four counts, then the remarks and the height.
std::vector<lab::SectionRow> countRows(const lab::SectionLayout &layout)
{
    // Rows come out in the layout's own order, not that of the names. A count that the layout has
    // no row for is simply left out, so the picture is shorter.
    std::vector<lab::SectionRow> rows;
    for (const lab::SectionRow &row : layout.rows)
        for (const char *name : {"txtHeamoglobin", "txtTLC", "txtESR", "txtPlatelets"})
            if (qstrcmp(row.field, name) == 0)
                rows.push_back(row);
    return rows;
}

} // namespace

// The slots share only m_station; each one makes its own before printing.
class tst_BloodCountLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Stores the row and prints the section that reads it back. Both use detail serial 1, so a
    // test prints once per station; a second call would store another row under the same serial.
    // The table comes from the layout, so the row's keys must be columns of that table.
    SectionPrint print(const char *name, const StoredRow &row)
    {
        const lab::SectionLayout &layout = lab::haematology::bloodCountLayout(name);
        saveRow(lab::gCnn, QString::fromLatin1(layout.table), 1, row);
        return printSection(lab::PrintedSections::instance().create(QString::fromLatin1(name), 1));
    }

private Q_SLOTS:
    // Done once for the whole run: print() asks for sections by name, which needs them registered
    // beforehand.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::haematology::registerSections();
    }

    // Qt Test calls this after a failed row as well, so a station does not stay on into the next
    // data row.
    void cleanup() { m_station.reset(); }

    // The counts' rows by layout: hidden at 0, blank for the markers where
    // the layout keeps them, "/" kept; the remarks' caption and height.
    void theCountsRules_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<StoredRow>("row");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Fills the first three columns and returns the row still open, so each call below
            // streams its expected picture as the fourth. The engine's tag in the row name keeps
            // the names apart when the cases repeat for the next engine.
            const auto row = [&e](const char *name, const char *layout, const StoredRow &stored) -> QTestData & {
                return QTest::addRow("%s: %s, %s", e.tag, layout, name) << e.dialect << QString::fromLatin1(layout)
                                                                      << stored;
            };
            // The picture reads value@top for the four counts, then the remarks, then the
            // section's height. Rows are 270 apart: 0, 270, 540, 810. Here the remarks stand at
            // 3570 and the section ends 300 below, at 3870.
            row("typical", "A6Cbc", typical) << "12.5@0 7,500@270 12@540 250,000@810 | Remarks:@3570 'note'@3570 | 3870";
            row("typical", "A6Cbc1", typical) << "12.5@0 7,500@270 12@540 250,000@810 | Remarks:@3030 'note'@3030 | 3330";
            // "-" is a hidden count; the rows under it keep their tops. Without remarks the
            // caption goes too and the height falls by one row, 3870 - 270 = 3600.
            row("haemoglobin 0 and no remarks", "A6Cbc", with(with(typical, "Heamoglobin", "0"), "Remarks", ""))
                << "- 7,500@270 12@540 250,000@810 | | 3600";
            // Haemoglobin prints with one decimal even when typed whole, so 13 becomes 13.0.
            row("a whole haemoglobin", "A6Cbc5", with(typical, "Heamoglobin", "13"))
                << "13.0@0 7,500@270 12@540 250,000@810 | Remarks:@3030 'note'@3030 | 3330";
            // "_" is a count printed blank at its place, unlike "-", which is not printed.
            row("markers blank", "A6Cbc", with(with(typical, "Heamoglobin", "<H>"), "Platelets", "-786"))
                << "_@0 7,500@270 12@540 _@810 | Remarks:@3570 'note'@3570 | 3870";
            // This layout treats the same two markers differently: "<H>" hides the haemoglobin,
            // while -786 prints as it is stored.
            row("markers in layout 2", "A6Cbc2", with(with(typical, "Heamoglobin", "<H>"), "Platelets", "-786"))
                << "- 7,500@270 12@540 -786@810 | Remarks:@3300 'note'@3300 | 3600";
            row("TLC and ESR markers", "A6Cbc1", with(with(typical, "TLC", "-786"), "ESR", "<H>"))
                << "12.5@0 _@270 _@540 250,000@810 | Remarks:@3030 'note'@3030 | 3330";
            // The blanks around the platelets' slash are printed too, hence " /" in the expected
            // text with a further blank before the @.
            row("slashes kept", "A6Cbc", with(with(typical, "ESR", "/"), "Platelets", " / "))
                << "12.5@0 7,500@270 /@540  / @810 | Remarks:@3570 'note'@3570 | 3870";
            // The marker is recognised in small letters as well. It is cut from the text, and the
            // remarks print without the "Remarks:" caption.
            row("held remarks", "A6Cbc4", with(typical, "Remarks", "<h>FILM:-"))
                << "12.5@0 7,500@270 12@540 250,000@810 | 'FILM:-'@2220 | 2520";
            // With nothing after the marker the remarks still take their line: an empty text at
            // 2490 and a height of 2790, again 300 more.
            row("the marker alone", "A6Cbc3", with(typical, "Remarks", "<H>"))
                << "12.5@0 7,500@270 12@540 250,000@810 | ''@2490 | 2790";
            // "0.0" is hidden like "0", so the value counts and not its spelling. Remarks is not
            // named here and stays Null, which gives the same 3600 as empty remarks.
            row("nothing typed", "A6Cbc", {{"Heamoglobin", "0.0"}, {"TLC", "0"}, {"ESR", "0"}, {"Platelets", "0"}})
                << "- - - - | | 3600";
        }
    }
    void theCountsRules()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, layout);
        QFETCH(StoredRow, row);
        QFETCH(QString, printed);
        const QByteArray name = layout.toLatin1();
        const SectionPrint p = print(name.constData(), row);
        QCOMPARE(p.picture(countRows(lab::haematology::bloodCountLayout(name.constData()))), printed);
        // "/" stands left in ESR and in the middle in platelets; numbers right.
        if (p.shown.contains(u"txtESR"))
            QCOMPARE(p.items[QStringLiteral("txtESR")].align,
                     p.text(QStringLiteral("txtESR")) == u"/" ? lab::report::TextAlign::Left : lab::report::TextAlign::Right);
        // Trimmed before comparing, since " / " is stored with blanks and still has to stand in
        // the middle.
        if (p.shown.contains(u"txtPlatelets"))
            QCOMPARE(p.items[QStringLiteral("txtPlatelets")].align, p.text(QStringLiteral("txtPlatelets")).trimmed() == u"/"
                                                                      ? lab::report::TextAlign::Center
                                                                      : lab::report::TextAlign::Right);
    }

    // Each layout's texts: units, ranges, its differential and where the counting check stands.
    void theLayoutsTexts_data()
    {
        // "<absent>" is the text expected of a control that did not print. Units are compared
        // letter by letter, so "/µL", "µ/L", "/UL" and "/cmm" are four different expectations.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("0") << "A6Cbc"
                           << QStringList{"/µL", "M 14-16 , F 12-14   Infant 16 - 19", "Neutrophil:", "(40 - 75)%",
                                          "Basophils:", "(0 - 1)%", "Stab Cells:", "Atypical Cell:", "<absent>"};
        QTest::newRow("1") << "A6Cbc1"
                           << QStringList{"/cmm", "M 13-18 , F 12-16   Infant 14 - 19", "Neutrophil:",
                                          "(60 - 70)% Child: 20 - 50", "Counting Error"};
        QTest::newRow("2") << "A6Cbc2" << QStringList{"/UL", "Typical Myeloblast:", "Monocytes:", "Counting Error"};
        QTest::newRow("3") << "A6Cbc3" << QStringList{"/µL", "Lymphoblasts:", "Monocytes:", "Counting Error"};
        QTest::newRow("4") << "A6Cbc4" << QStringList{"µ/L", "Neutrophils:", "Atypical Cells:", "Counting Error"};
        QTest::newRow("5") << "A6Cbc5" << QStringList{"/cmm", "<absent>", "Neutrophil:", "Counting Error"};
        QTest::newRow("DLC only") << "A6Cbc7" << QStringList{"<absent>", "<absent>", "Neutrophil:", "Upto 5%",
                                                             "Counting Error"};
    }
    void theLayoutsTexts()
    {
        m_station = std::make_unique<Workstation>();
        QFETCH(QString, layout);
        QFETCH(QStringList, texts);
        const QByteArray name = layout.toLatin1();
        // The check message is stored for all layouts, including A6Cbc, which expects "<absent>"
        // among its texts.
        const SectionPrint p = print(name.constData(), with(typical, "CountErrMsg", "Counting Error"));
        QStringList shown;
        for (const QString &name : {QStringLiteral("lblTLC2"), QStringLiteral("lblNormalHB")})
            shown << p.text(name);
        // Only labels with an expected text are collected, which keeps the list in the failure
        // message short.
        for (const lab::SectionRow &row : lab::haematology::bloodCountLayout(name.constData()).rows)
            for (const char *label : row.labels)
                if (texts.contains(p.text(QString::fromLatin1(label))))
                    shown << p.text(QString::fromLatin1(label));
        shown.removeDuplicates();
        shown << p.text(QStringLiteral("txtCountErrMsg"));
        // Duplicates go because A6Cbc7 names "<absent>" twice. What follows asks whether each text
        // is present, not in which order or how often.
        QStringList expected = texts;
        expected.removeDuplicates();
        for (const QString &t : expected)
            QVERIFY2(shown.contains(t), qPrintable(t + u" in " + shown.join(u" | ")));
        QCOMPARE(p.text(QStringLiteral("lblNormoblast2")), QStringLiteral("/100 WBC"));
    }

    // Along each row the printed texts stand apart by a blank at least: a
    // unit's text ends before its normal range begins, whatever the unit.
    void aRowsTextsStandApart_data()
    {
        QTest::addColumn<QString>("layout");
        // The rows come from the list of layouts itself, so a layout added there is checked
        // without a change here.
        for (const lab::SectionLayout *layout : lab::haematology::bloodCountLayouts())
            QTest::newRow(layout->name) << QString::fromLatin1(layout->name);
    }
    void aRowsTextsStandApart()
    {
        m_station = std::make_unique<Workstation>();
        QFETCH(QString, layout);
        const QByteArray name = layout.toLatin1();
        StoredRow row = with(typical, "CountErrMsg", "Counting Error");
        // The indices are filled only for layouts stored in tblCbc2; for another table saveRow
        // would name columns that the row's table need not have.
        for (const char *column : {"TRBC", "PCV(HCT)", "MCV", "MCH", "MCHC"})
            if (qstrcmp(lab::haematology::bloodCountLayout(name.constData()).table, "tblCbc2") == 0)
                row.insert(QString::fromLatin1(column), QStringLiteral("88.8"));
        const SectionPrint p = print(name.constData(), row);
        for (const lab::SectionRow &r : lab::haematology::bloodCountLayout(name.constData()).rows) {
            QList<lab::report::Item> items;
            // A control that did not print yields a default Item from value() rather than an
            // error.
            for (const char *control : r.labels)
                items << p.items.value(QString::fromLatin1(control));
            items << p.items.value(QString::fromLatin1(r.field));
            // Labels come first in the list and the field last, whatever their place on paper.
            // Sorted by left edge, each item needs comparing only with its right-hand neighbour.
            std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
            for (int i = 0; i + 1 < items.size(); ++i) {
                const lab::report::Item &a = items[i];
                // A value ends where its field does, right beside its unit;
                // a label's text ends a blank before what follows it.
                const double end = a.align == lab::report::TextAlign::Left
                                       ? a.rect.left() + lab::report::advanceOf(a.text + u' ', a.font)
                                       : a.rect.right();
                // For example, a left-aligned label starting at 1000 whose text and blank measure
                // 400 ends at 1400, so the next item may begin at 1400 but not at 1399. For other
                // alignments the right edge of the item's own rectangle counts.
                QVERIFY2(end <= items[i + 1].rect.left(),
                         qPrintable(a.text + u" runs into " + items[i + 1].text));
            }
        }
    }
};

LAB_TEST_MAIN(tst_BloodCountLayouts)
#include "tst_bloodcountlayouts.moc"
