/*
 * Builds small reports in code, runs them over in-memory rows and compares the Document that comes
 * out: which texts were placed on which page, where the items stand and in what order the events
 * came. A typical test sets band heights, adds controls, hangs hooks on sections, sets the
 * recordset and only then calls run(). Positions are in twips, 1440 to the inch, and the expected
 * values count from page margins of 1440. Hooks capture local variables by reference, so these
 * must live until run() returns. The last tests measure fonts and line breaking directly, without
 * a report.
 */
#include "platform/report/report.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "platform/text/numbers.h"
#include "reportfixture.h"
#include "testmain.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QtMath>

using namespace lab::report;
using lab::db::ColumnType;
using lab::test::makeRows;
using lab::test::placedTexts;
using lab::test::textsOf;

namespace {

// A layout whose events are written down as they come.
class Recorder : public Report
{
public:
    explicit Recorder(const QString &name)
        : Report(name)
    {
    }
    // One log shared by the section hooks and the two overrides below, so that report events and
    // band events can be compared in a single sequence.
    QStringList events;

    // The hooks hold plain pointers to this recorder and to the section, so both must still exist
    // when the report runs. A handler set later for the same event takes the place of the one set
    // here.
    void watch(Section *s)
    {
        s->onFormat([this, s] { events << s->name() + QStringLiteral(".Format"); });
        s->onBeforePrint([this, s] { events << s->name() + QStringLiteral(".BeforePrint"); });
        s->onAfterPrint([this, s] { events << s->name() + QStringLiteral(".AfterPrint"); });
    }

protected:
    void ActiveReport_ReportStart() override { events << QStringLiteral("ReportStart"); }
    void ActiveReport_ReportEnd() override { events << QStringLiteral("ReportEnd"); }
};

// Key A comes back after B, which makes three groups with the sums 30, 5 and 1 and a grand total
// of 36. Tests below rely on these figures and on the order of the rows.
auto shiftRows()
{
    return makeRows({{QStringLiteral("Key"), ColumnType::Text}, {QStringLiteral("Amount"), ColumnType::Currency}},
                    {{QStringLiteral("A"), 10}, {QStringLiteral("A"), 20}, {QStringLiteral("B"), 5},
                     {QStringLiteral("A"), 1}});
}

// Gives the first match in the order of findAll, or null when no item of that name has the text.
// The pointer leads into the page and is good only as long as the page is.
const Item *itemWithText(const Page &page, const QString &name, const QString &text)
{
    for (const Item *item : page.findAll(name))
        if (item->text == text)
            return item;
    return nullptr;
}

class tst_ReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lab::text::registerTextTypes(); }

    void eventsComeInTheirOrder()
    {
        Recorder r(QStringLiteral("Events"));
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        // This loop has to come after addGroup, or the group's two bands would not be among the
        // sections watched.
        for (Section *s : r.sections())
            r.watch(s);
        int details = 0;
        // Replaces the Format handler that watch() gave the detail, so this one must write the
        // event itself. If both ran, each row would log Detail.Format twice and the comparison
        // would fail.
        r.Detail->onFormat([&] {
            r.events << QStringLiteral("Detail.Format");
            // The counter is 1 for the first row only, so the first detail is drawn and the second
            // is hidden after its Format.
            r.Detail->setVisible(++details == 1); // a hidden band is formatted, never drawn
        });
        g.header->setHeight(200);
        r.dataControl().setRecordset(
            makeRows({{QStringLiteral("Key"), ColumnType::Text}}, {{QStringLiteral("A")}, {QStringLiteral("A")}}));
        r.run();

        // The report header comes ahead of the first page header, and the group header ahead of
        // the first row. These four bands are drawn in full, each with its three events in a row.
        const QStringList bands = {QStringLiteral("ReportHeader"), QStringLiteral("PageHeader"),
                                   QStringLiteral("GroupHeader1"), QStringLiteral("Detail")};
        QStringList expected{QStringLiteral("ReportStart")};
        auto drawn = [&](const QString &band) {
            expected << band + QStringLiteral(".Format") << band + QStringLiteral(".BeforePrint")
                     << band + QStringLiteral(".AfterPrint");
        };
        for (const QString &band : bands)
            drawn(band);
        // The second row is hidden in its Format and so leaves this one event, with no BeforePrint
        // or AfterPrint. The closing bands follow from the group outwards, and the page footer
        // comes after the report footer.
        expected << QStringLiteral("Detail.Format");
        drawn(QStringLiteral("GroupFooter1"));
        drawn(QStringLiteral("ReportFooter"));
        drawn(QStringLiteral("PageFooter"));
        expected << QStringLiteral("ReportEnd");
        QCOMPARE(r.events, expected);
    }

    void groupsBreakWhereTheKeyChanges_data()
    {
        QTest::addColumn<bool>("newPageAfter");
        QTest::addColumn<QList<QStringList>>("pages");
        const QStringList a1{QStringLiteral("txtKey=A"), QStringLiteral("txtAmount=10"), QStringLiteral("txtAmount=20"),
                             QStringLiteral("txtTotal=30"), QStringLiteral("txtCount=2")};
        const QStringList b{QStringLiteral("txtKey=B"), QStringLiteral("txtAmount=5"), QStringLiteral("txtTotal=5"),
                            QStringLiteral("txtCount=1")};
        const QStringList a2{QStringLiteral("txtKey=A"), QStringLiteral("txtAmount=1"), QStringLiteral("txtTotal=1"),
                             QStringLiteral("txtCount=1")};
        // With no page breaks the three groups stand one after another on a single page, so the
        // expected list is simply their texts joined.
        QTest::newRow("one page") << false << QList<QStringList>{a1 + b + a2};
        // The last group also asks for a new page after it, yet three pages are expected and not
        // four: a break with nothing left to print opens no empty page.
        QTest::newRow("new page after each group") << true << QList<QStringList>{a1, b, a2};
    }

    // The rows come as they are: A, A, B, A is three groups, never sorted.
    void groupsBreakWhereTheKeyChanges()
    {
        QFETCH(bool, newPageAfter);
        QFETCH(QList<QStringList>, pages);
        Report r(QStringLiteral("Groups"));
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        g.header->setHeight(300);
        g.header->addField(QStringLiteral("txtKey"), QStringLiteral("Key"), 0, 0, 2000, 300);
        r.Detail->setHeight(300);
        r.Detail->addField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 0, 0, 2000, 300);
        g.footer->setHeight(300);
        g.footer->addField(QStringLiteral("txtTotal"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Group);
        // The sum above leaves its group unnamed, while this count names the group header it
        // belongs to. In a group footer both have to cover the same rows: 30 and 2 for the first
        // group.
        g.footer->addField(QStringLiteral("txtCount"), QStringLiteral("Amount"), 2000, 0, 2000, 300)
            ->setSummary(SummaryFunc::Count, SummaryScope::Group, QStringLiteral("GroupHeader1"));
        if (newPageAfter)
            g.footer->setNewPage(NewPage::After);
        r.dataControl().setRecordset(shiftRows());

        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(placedTexts(doc.pages[i]), pages[i]);
    }

    void groupHeaderRepeatsOnTheGroupsNextPages_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("breakAfter"); // the row after which the layout asks for a new page
        QTest::addColumn<QList<QStringList>>("pages");
        // The count belongs to the group as a whole, so a header repeated on a later page has to
        // show the same number, 6 for A, and not the rows still to come.
        auto header = [](const char *key, int rows) {
            return QStringList{QStringLiteral("txtKey=") + QLatin1String(key),
                               QStringLiteral("txtRows=") + QString::number(rows)};
        };
        auto rows = [](const char *key, int from, int to) {
            QStringList result;
            for (int i = from; i <= to; ++i)
                result << QStringLiteral("txtRow=%1%2").arg(QLatin1String(key)).arg(i);
            return result;
        };
        // A's header and A1 to A4 fill the five bands. With the header repeated, A5, A6, B's
        // header and B1 fill the second page, which pushes B2 to a third under another header.
        // Without repetition, the second page has room for B2.
        QTest::newRow("repeated") << true << QString()
                                  << QList<QStringList>{header("A", 6) + rows("A", 1, 4),
                                                        header("A", 6) + rows("A", 5, 6) + header("B", 2) + rows("B", 1, 1),
                                                        header("B", 2) + rows("B", 2, 2)};
        QTest::newRow("once") << false << QString()
                              << QList<QStringList>{header("A", 6) + rows("A", 1, 4),
                                                    rows("A", 5, 6) + header("B", 2) + rows("B", 1, 2)};
        // The break after A2 leaves the first page with three bands. The repeated header and A3 to
        // A6 then fill the second exactly, so B starts on the third.
        QTest::newRow("repeated after a page break asked for")
            << true << QStringLiteral("A2")
            << QList<QStringList>{header("A", 6) + rows("A", 1, 2), header("A", 6) + rows("A", 3, 6),
                                  header("B", 2) + rows("B", 1, 2)};
    }

    // Five bands to a page; a group that goes on to the next page has its
    // header there again, with the total of the whole group.
    void groupHeaderRepeatsOnTheGroupsNextPages()
    {
        QFETCH(bool, repeat);
        QFETCH(QString, breakAfter);
        QFETCH(QList<QStringList>, pages);
        Report r(QStringLiteral("Repeat"));
        // Sets the bottom margin to whatever leaves 1500 twips between the margins, five bands of
        // 300, whatever the size of the paper.
        r.pageSettings().bottomMargin = int(r.pageSettings().paperTwips().height()) - r.pageSettings().topMargin - 1500;
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        g.header->setRepeatsOnNewPage(repeat);
        g.header->setHeight(300);
        g.header->addField(QStringLiteral("txtKey"), QStringLiteral("Key"), 0, 0, 1000, 300);
        // With no data field the count is of rows, not of values in a column.
        g.header->addField(QStringLiteral("txtRows"), {}, 1000, 0, 1000, 300)
            ->setSummary(SummaryFunc::Count, SummaryScope::Group);
        r.Detail->setHeight(300);
        auto *row = r.Detail->addField(QStringLiteral("txtRow"), QStringLiteral("Row"), 0, 0, 1000, 300);
        // What a hook sets stays set for the following rows, so NewPage has to be put back to None
        // each time, or every row after A2 would break too. An empty breakAfter equals no row's
        // text and so asks for no break.
        r.Detail->onFormat([&] { r.Detail->setNewPage(row->text() == breakAfter ? NewPage::After : NewPage::None); });
        QList<QVariantList> data;
        for (int i = 1; i <= 6; ++i)
            data << QVariantList{QStringLiteral("A"), QStringLiteral("A%1").arg(i)};
        for (int i = 1; i <= 2; ++i)
            data << QVariantList{QStringLiteral("B"), QStringLiteral("B%1").arg(i)};
        r.dataControl().setRecordset(
            makeRows({{QStringLiteral("Key"), ColumnType::Text}, {QStringLiteral("Row"), ColumnType::Text}}, data));

        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(placedTexts(doc.pages[i]), pages[i]);
    }

    void groupHeaderKeepsWithItsFirstRow_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("aRows");
        QTest::addColumn<int>("firstBLines"); // B1's lines, in a sub-report its band may be split through
        QTest::addColumn<QList<QStringList>>("pages");
        // The expected lists are put together from these pieces. In the layout, a group header, a
        // row and a sub-report line each take 300 twips, so page room can be counted in list
        // entries.
        const QString a = QStringLiteral("txtKey=A"), b = QStringLiteral("txtKey=B");
        auto rows = [](std::initializer_list<const char *> names) {
            QStringList result;
            for (const char *name : names)
                result << QStringLiteral("txtRow=") + QLatin1String(name);
            return result;
        };
        auto lines = [](int from, int to) {
            QStringList result;
            for (int i = from; i <= to; ++i)
                result << QStringLiteral("txtLine=%1").arg(i);
            return result;
        };
        // A's header and three rows take four of the five bands. B's header fits as the fifth and,
        // not being kept, stays there without any row of its own.
        QTest::newRow("left at the foot")
            << false << false << 3 << 0
            << QList<QStringList>{QStringList{a} + rows({"A1", "A2", "A3"}) + QStringList{b}, rows({"B1", "B2"})};
        QTest::newRow("kept with its row")
            << true << false << 3 << 0
            << QList<QStringList>{QStringList{a} + rows({"A1", "A2", "A3"}), QStringList{b} + rows({"B1", "B2"})};
        // The header is moved to the second page because it is kept, and it also repeats on new
        // pages. Both rules would put it at the top there, but it has to appear once.
        QTest::newRow("kept, printed once where it repeats")
            << true << true << 3 << 0
            << QList<QStringList>{QStringList{a} + rows({"A1", "A2", "A3"}), QStringList{b} + rows({"B1", "B2"})};
        // B1's band is 900 twips high, 300 for the row and 300 for each of two lines. After B's
        // header no room is left on the first page, so the header moves on although the band
        // itself may be split.
        QTest::newRow("a first row of which nothing fits under it")
            << true << false << 3 << 2
            << QList<QStringList>{QStringList{a} + rows({"A1", "A2", "A3"}),
                                  QStringList{b} + rows({"B1"}) + lines(1, 2) + rows({"B2"})};
        // A's header, A1, B's header, the row B1 and its first line make five bands. Part of the
        // first row stands under the header, which is enough to leave it there; the second line
        // and B2 go on to the next page.
        QTest::newRow("a first row whose first part fits under it")
            << true << false << 1 << 2
            << QList<QStringList>{QStringList{a} + rows({"A1"}) + QStringList{b} + rows({"B1"}) + lines(1, 1),
                                  lines(2, 2) + rows({"B2"})};
    }

    // Five bands to a page. A header kept with its first row goes on to the
    // next page with it rather than end a page alone.
    void groupHeaderKeepsWithItsFirstRow()
    {
        QFETCH(bool, keep);
        QFETCH(bool, repeat);
        QFETCH(int, aRows);
        QFETCH(int, firstBLines);
        QFETCH(QList<QStringList>, pages);
        Report r(QStringLiteral("Keep"));
        r.pageSettings().bottomMargin = int(r.pageSettings().paperTwips().height()) - r.pageSettings().topMargin - 1500;
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        g.header->setKeepsWithFirstDetail(keep);
        g.header->setRepeatsOnNewPage(repeat);
        g.header->setHeight(300);
        g.header->addField(QStringLiteral("txtKey"), QStringLiteral("Key"), 0, 0, 1000, 300);
        r.Detail->setHeight(300);
        auto *row = r.Detail->addField(QStringLiteral("txtRow"), QStringLiteral("Row"), 0, 0, 1000, 300);
        // B1's lines, in a sub-report under its name.
        auto *holder = r.Detail->addSubReport(QStringLiteral("SubLines"), 0, 300, 4000, 0);
        // The sub-report is chosen anew for each row. It is cleared first because the holder keeps
        // its report from row to row; otherwise B2 would print B1's lines again.
        r.Detail->onFormat([&] {
            holder->setReport(nullptr);
            if (row->text() != u"B1" || firstBLines == 0)
                return;
            auto section = std::make_unique<Report>(QStringLiteral("Lines"));
            section->Detail->setHeight(300);
            section->Detail->addField(QStringLiteral("txtLine"), QStringLiteral("Line"), 0, 0, 1000, 300);
            QList<QVariantList> lines;
            for (int i = 1; i <= firstBLines; ++i)
                lines << QVariantList{i};
            section->dataControl().setRecordset(makeRows({{QStringLiteral("Line"), ColumnType::Long}}, lines));
            // Ownership goes to the holder, so the section is finished, recordset included, before
            // it is moved; the local pointer is empty afterwards.
            holder->setReport(std::move(section));
        });
        QList<QVariantList> data;
        for (int i = 1; i <= aRows; ++i)
            data << QVariantList{QStringLiteral("A"), QStringLiteral("A%1").arg(i)};
        // B always has two rows; only the number of A rows ahead of it varies, and that decides
        // how far down the page B's header falls.
        for (const char *name : {"B1", "B2"})
            data << QVariantList{QStringLiteral("B"), QLatin1String(name)};
        r.dataControl().setRecordset(
            makeRows({{QStringLiteral("Key"), ColumnType::Text}, {QStringLiteral("Row"), ColumnType::Text}}, data));

        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(placedTexts(doc.pages[i]), pages[i]);
    }

    // Summary layouts hide the detail; their totals still count every row.
    void sumsCountRowsOfAHiddenDetail()
    {
        Report r(QStringLiteral("Sums"));
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        r.Detail->setHeight(300);
        r.Detail->addField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 0, 0, 2000, 300);
        // Hidden in its own Format, so each row still passes through the engine and only the
        // drawing is left out.
        r.Detail->onFormat([&] { r.Detail->setVisible(false); });
        g.footer->setHeight(300);
        g.footer->addField(QStringLiteral("txtTotal"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Group);
        r.ReportFooter->setHeight(300);
        auto *grand = r.ReportFooter->addField(QStringLiteral("txtGrand"), QStringLiteral("Amount"), 0, 0, 2000, 300);
        // With no scope given the sum runs over the whole report: 10 + 20 + 5 + 1 = 36. The output
        // format turns it into "36.00", while the page total below has none and shows "36".
        grand->setSummary(SummaryFunc::Sum);
        grand->setOutputFormat(QStringLiteral("#,##0.00"));
        r.ReportFooter->addField(QStringLiteral("txtRows"), {}, 2000, 0, 2000, 300)->setSummary(SummaryFunc::Count);
        r.PageFooter->setHeight(300);
        // All bands fit on one page, so the page's total equals the report's. It would differ once
        // the rows spread over several pages.
        r.PageFooter->addField(QStringLiteral("txtPageTotal"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Page);
        QString seenInFooter;
        // Reads the field inside the footer's Format, to show that the total is filled in and
        // formatted before the hook is called and not only when the band is drawn.
        r.ReportFooter->onFormat([&] { seenInFooter = grand->text(); });
        r.dataControl().setRecordset(shiftRows());

        const Document doc = r.run();
        QCOMPARE(placedTexts(doc),
                 (QStringList{QStringLiteral("txtTotal=30"), QStringLiteral("txtTotal=5"), QStringLiteral("txtTotal=1"),
                              QStringLiteral("txtGrand=36.00"), QStringLiteral("txtRows=4"),
                              QStringLiteral("txtPageTotal=36")}));
        QCOMPARE(seenInFooter, QStringLiteral("36.00"));
    }

    // A header shows the total of the rows under it, before they are laid
    // out; the footers and a running total in the detail are as before.
    void headersShowTheTotalsOfTheirRows()
    {
        Report r(QStringLiteral("HeaderSums"));
        auto g = r.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("Key"));
        r.ReportHeader->setHeight(300);
        // This band is laid out before the first row, so its total of 36 cannot come from rows
        // already printed; the engine has to know the sums ahead.
        r.ReportHeader->addField(QStringLiteral("txtAll"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum);
        g.header->setHeight(300);
        g.header->addField(QStringLiteral("txtKey"), QStringLiteral("Key"), 0, 0, 1000, 300);
        g.header->addField(QStringLiteral("txtAhead"), QStringLiteral("Amount"), 1000, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Group);
        g.header->addField(QStringLiteral("txtRowsAhead"), {}, 3000, 0, 1000, 300)
            ->setSummary(SummaryFunc::Count, SummaryScope::Group, QStringLiteral("GroupHeader1"));
        r.Detail->setHeight(300);
        // The same sum and scope as in the header and footer, but in the detail it runs: 10, then
        // 30, and it starts afresh with each group at 5 and 1. Totals worked out ahead for the
        // headers must not leak into it.
        r.Detail->addField(QStringLiteral("txtRunning"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Group);
        g.footer->setHeight(300);
        g.footer->addField(QStringLiteral("txtTotal"), QStringLiteral("Amount"), 0, 0, 2000, 300)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Group);
        QString seenInFormat;
        // Collects what each group header shows during Format. The result "30 5 1 " proves that
        // the total is there for hooks to read, once for each group and in the order of the
        // groups.
        g.header->onFormat([&] { seenInFormat += r.field(QStringLiteral("txtAhead"))->text() + QLatin1Char(' '); });
        r.dataControl().setRecordset(shiftRows());

        const Document doc = r.run();
        QCOMPARE(placedTexts(doc),
                 (QStringList{QStringLiteral("txtAll=36"), QStringLiteral("txtKey=A"), QStringLiteral("txtAhead=30"),
                              QStringLiteral("txtRowsAhead=2"), QStringLiteral("txtRunning=10"),
                              QStringLiteral("txtRunning=30"), QStringLiteral("txtTotal=30"), QStringLiteral("txtKey=B"),
                              QStringLiteral("txtAhead=5"), QStringLiteral("txtRowsAhead=1"),
                              QStringLiteral("txtRunning=5"), QStringLiteral("txtTotal=5"), QStringLiteral("txtKey=A"),
                              QStringLiteral("txtAhead=1"), QStringLiteral("txtRowsAhead=1"),
                              QStringLiteral("txtRunning=1"), QStringLiteral("txtTotal=1")}));
        QCOMPARE(seenInFormat, QStringLiteral("30 5 1 "));
    }

    // What code sets stays set from row to row; bound values are refreshed.
    void unboundStateIsKeptBetweenRows()
    {
        Report r(QStringLiteral("State"));
        r.Detail->setHeight(300);
        auto *serial = r.Detail->addLabel(QStringLiteral("lblSrNo"), QStringLiteral("1."), 0, 0, 400, 300);
        auto *name = r.Detail->addField(QStringLiteral("txtName"), QStringLiteral("Name"), 400, 0, 2000, 300);
        auto *note = r.Detail->addLabel(QStringLiteral("lblNote"), QStringLiteral("first"), 2400, 0, 1000, 300);
        auto *flag = r.Detail->addField(QStringLiteral("txtFlag"), {}, 3400, 0, 1000, 300);
        // The field has no data column, so nothing refreshes it, and a text set once before the
        // run appears in all three rows.
        flag->setText(QStringLiteral("kept"));
        r.Detail->onFormat([&] {
            // Nothing makes the note visible again, so it is missing from the row "y" and also
            // from "z" after it.
            if (name->text() == QLatin1String("y"))
                note->setVisible(false);
        });
        // Works on the label after the row has been drawn, so the new number shows first in the
        // next row: "1." is read as 1 and becomes "2.", then "3.".
        r.Detail->onAfterPrint(
            [&] { serial->setCaption(QString::number(lab::text::val(serial->caption()) + 1) + QLatin1Char('.')); });
        r.dataControl().setRecordset(makeRows({{QStringLiteral("Name"), ColumnType::Text}},
                                              {{QStringLiteral("x")}, {QStringLiteral("y")}, {QStringLiteral("z")}}));

        const Document doc = r.run();
        QCOMPARE(placedTexts(doc),
                 (QStringList{QStringLiteral("lblSrNo=1."), QStringLiteral("txtName=x"), QStringLiteral("lblNote=first"),
                              QStringLiteral("txtFlag=kept"), QStringLiteral("lblSrNo=2."), QStringLiteral("txtName=y"),
                              QStringLiteral("txtFlag=kept"), QStringLiteral("lblSrNo=3."), QStringLiteral("txtName=z"),
                              QStringLiteral("txtFlag=kept")}));
    }

    // The first row's text wraps in a box 1500 wide and makes it grow, the second row's does not.
    // Comparing the two rows shows both the push and the return to the design.
    void canGrowPushesWhatStandsBelow()
    {
        Report r(QStringLiteral("Grow"));
        r.Detail->setHeight(500);
        auto *text = r.Detail->addField(QStringLiteral("txtText"), QStringLiteral("Text"), 0, 0, 1500, 270);
        r.Detail->addLabel(QStringLiteral("lblBelow"), QStringLiteral("below"), 0, 300, 1500, 200);
        // At 1600 this label starts to the right of the field, which ends at 1500. It shares no
        // width with what grows, so it must not move.
        r.Detail->addLabel(QStringLiteral("lblBeside"), QStringLiteral("beside"), 1600, 300, 1000, 200);
        auto *frame = r.Detail->addShape(QStringLiteral("shpRow"), 0, 0, 3000, 500);
        frame->setGrowsWithBand(true);
        Q_UNUSED(text);
        r.dataControl().setRecordset(makeRows(
            {{QStringLiteral("Text"), ColumnType::Text}},
            {{QStringLiteral("one two three four five six seven eight nine ten")}, {QStringLiteral("short")}}));

        // The value is a copy of the page, needed because the document run() returns is gone after
        // this statement. The items looked up below belong to the copy.
        const Page page = r.run().pages.value(0);
        const Item *grown = itemWithText(page, QStringLiteral("txtText"), page.find(QStringLiteral("txtText"))->text);
        QVERIFY(grown->lines().size() >= 3);
        // The growth is taken from the laid-out field rather than assumed, since it depends on the
        // height of a line in the font.
        const double growth = grown->rect.height() - 270;
        QVERIFY(growth > 0);
        const QList<const Item *> below = page.findAll(QStringLiteral("lblBelow"));
        const QList<const Item *> beside = page.findAll(QStringLiteral("lblBeside"));
        const QList<const Item *> frames = page.findAll(QStringLiteral("shpRow"));
        const double top = grown->rect.top();
        QCOMPARE(below[0]->rect.top(), top + 300 + growth);
        QCOMPARE(beside[0]->rect.top(), top + 300); // lower, but not under the grown field
        QCOMPARE(frames[0]->rect.height(), 500 + growth);
        // The short row starts below the grown one and keeps its design.
        QCOMPARE(frames[1]->rect.top(), top + 500 + growth);
        QCOMPARE(frames[1]->rect.height(), 500.0);
        QCOMPARE(below[1]->rect.top(), frames[1]->rect.top() + 300);
    }

    // The last three columns follow from one rule. An empty note gives up its 300 twips, so the
    // label below goes from 600 to 300 and the band from 900 to 600. If the field may not shrink
    // nothing moves; if only the band may not, the label still moves up but the band stays at 900.
    void canShrinkClosesUp_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("fieldShrinks");
        QTest::addColumn<bool>("bandShrinks");
        QTest::addColumn<int>("tallTag"); // height of a tag left of the note, reaching under it; 0: none
        QTest::addColumn<double>("noteHeight");
        QTest::addColumn<double>("belowTop");
        QTest::addColumn<double>("bandHeight");
        // The height the engine itself gives one line in the default font, so the expected values
        // do not depend on the metrics of the font installed.
        const double oneLine = heightOfLines(metricsOf(Font()), 1);
        QTest::newRow("empty") << QString() << true << true << 0 << 0.0 << 300.0 << 600.0;
        QTest::newRow("one line") << QStringLiteral("x") << true << true << 0 << oneLine << 300 + oneLine
                                  << 600 + oneLine;
        QTest::newRow("field may not shrink") << QString() << false << true << 0 << 300.0 << 600.0 << 900.0;
        QTest::newRow("band may not shrink") << QString() << true << false << 0 << 0.0 << 300.0 << 900.0;
        // The tag reaches down to 450 and shares width with the label below. The label can
        // therefore rise from 600 only to 450, although the empty note would let it go to 300, and
        // the band ends at 450 + 300 = 750.
        QTest::newRow("never over what stands above") << QString() << true << true << 450 << 0.0 << 450.0 << 750.0;
    }

    // A field that shrinks takes what its text needs; what stands under it
    // moves up, what stands beside it stays, and the band closes up.
    void canShrinkClosesUp()
    {
        QFETCH(QString, note);
        QFETCH(bool, fieldShrinks);
        QFETCH(bool, bandShrinks);
        QFETCH(int, tallTag);
        QFETCH(double, noteHeight);
        QFETCH(double, belowTop);
        QFETCH(double, bandHeight);
        Report r(QStringLiteral("Shrink"));
        r.Detail->setHeight(900);
        r.Detail->setCanShrink(bandShrinks);
        r.Detail->addLabel(QStringLiteral("lblName"), QStringLiteral("name"), 0, 0, 3000, 300);
        r.Detail->addField(QStringLiteral("txtNote"), QStringLiteral("Note"), 1000, 300, 2000, 300)
            ->setCanShrink(fieldShrinks);
        // The tag covers 0 to 1000 and the note starts at 1000. They stand side by side, so the
        // tag limits the label below but not the note.
        if (tallTag > 0)
            r.Detail->addLabel(QStringLiteral("lblTag"), QStringLiteral("tag"), 0, 0, 1000, tallTag);
        r.Detail->addLabel(QStringLiteral("lblBelow"), QStringLiteral("below"), 0, 600, 3000, 300);
        r.Detail->addLabel(QStringLiteral("lblBeside"), QStringLiteral("beside"), 3100, 300, 1000, 300);
        r.ReportFooter->setHeight(300);
        // Serves as a marker: the report footer starts where the detail ends, so the label's
        // distance from the top is the height the band was given.
        r.ReportFooter->addLabel(QStringLiteral("lblEnd"), QStringLiteral("end"), 0, 0, 1000, 300);
        r.dataControl().setRecordset(makeRows({{QStringLiteral("Note"), ColumnType::Text}}, {{note}}));

        const Page page = r.run().pages.value(0);
        const double top = page.find(QStringLiteral("lblName"))->rect.top();
        QCOMPARE(page.find(QStringLiteral("txtNote"))->rect.height(), noteHeight);
        QCOMPARE(page.find(QStringLiteral("lblBelow"))->rect.top() - top, belowTop);
        QCOMPARE(page.find(QStringLiteral("lblBeside"))->rect.top() - top, 300.0);
        QCOMPARE(page.find(QStringLiteral("lblEnd"))->rect.top() - top, bandHeight);
    }

    // BeforePrint sees the band grown; what it moves or resizes is laid out
    // as it left it, and the band takes it in.
    void beforePrintSeesTheGrownBand()
    {
        Report r(QStringLiteral("Settled"));
        r.Detail->setHeight(600);
        r.Detail->addField(QStringLiteral("txtText"), QStringLiteral("Text"), 0, 0, 1500, 270);
        auto *below = r.Detail->addLabel(QStringLiteral("lblBelow"), QStringLiteral("below"), 0, 300, 1500, 200);
        auto *tag = r.Detail->addLabel(QStringLiteral("lblTag"), QStringLiteral("tag"), 2000, 0, 1000, 200);
        auto *bar = r.Detail->addShape(QStringLiteral("shpBar"), 3200, 0, 100, 300);
        r.ReportFooter->setHeight(300);
        r.ReportFooter->addLabel(QStringLiteral("lblEnd"), QStringLiteral("end"), 0, 0, 1000, 300);
        int seenHeight = 0;
        int seenBelow = 0;
        r.Detail->onBeforePrint([&] {
            // Read inside the hook because these values are not left in place: after the run the
            // label and the band have their design geometry back.
            seenHeight = r.Detail->height();
            seenBelow = below->top();
            // The bar gets the height the band has at this moment. The tag lowered in the next
            // line makes the band 200 taller, and the bar is not stretched to follow.
            bar->setHeight(r.Detail->height());
            tag->setTop(r.Detail->height()); // under the band as it stands
        });
        r.dataControl().setRecordset(makeRows({{QStringLiteral("Text"), ColumnType::Text}},
                                              {{QStringLiteral("one two three four five six seven eight nine ten")}}));

        const Page page = r.run().pages.value(0);
        const Item *text = page.find(QStringLiteral("txtText"));
        const double growth = text->rect.height() - 270;
        QVERIFY(growth > 0);
        // The pushed label ends at 500 + growth. The 100 twips that the design leaves free under
        // it are used up by the growth, so the band is not 600 + growth. Control positions are
        // whole twips while laid-out ones are not, hence the rounding.
        QCOMPARE(seenHeight, qRound(300 + growth + 200)); // down to the pushed label's bottom
        QCOMPARE(seenBelow, qRound(300 + growth));
        const double top = text->rect.top();
        QCOMPARE(qRound(page.find(QStringLiteral("lblBelow"))->rect.top() - top), seenBelow);
        QCOMPARE(page.find(QStringLiteral("shpBar"))->rect.height(), double(seenHeight));
        QCOMPARE(page.find(QStringLiteral("lblTag"))->rect.top(), top + seenHeight);
        // The tag stands at the old bottom and is 200 high, so the band was extended by that much
        // before the next one was placed.
        QCOMPARE(page.find(QStringLiteral("lblEnd"))->rect.top(), top + seenHeight + 200);
        // Nothing else keeps the grown geometry.
        QCOMPARE(below->top(), 300);
        QCOMPARE(r.Detail->height(), 600);
    }

    // A hook that lowers its band cuts off what lies below the new bottom;
    // one that raises it takes the shapes and lines that follow it along.
    void bandsSetByHooksHoldTheirControls()
    {
        Report r(QStringLiteral("Heights"));
        r.Detail->setHeight(1000);
        auto *no = r.Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 200, 0, 1000, 300);
        r.Detail->addLabel(QStringLiteral("lblLow"), QStringLiteral("low"), 200, 600, 1000, 300);
        r.Detail->addField(QStringLiteral("txtCut"), QStringLiteral("Text"), 1500, 300, 2000, 600);
        r.Detail->addLine(QStringLiteral("lnCut"), 100, 0, 100, 1000)->setGrowsWithBand(true);
        r.Detail->addShape(QStringLiteral("shpRow"), 0, 0, 4000, 1000)->setGrowsWithBand(true);
        r.Detail->addShape(QStringLiteral("shpFixed"), 3600, 0, 300, 1000);
        // Runs for each row before it is laid out: the first gets a band of 500, the second one of
        // 1400, against 1000 in the design. The hook sets a height in both cases, as the last one
        // set would stay.
        r.Detail->onFormat([&] { r.Detail->setHeight(no->text() == QLatin1String("1") ? 500 : 1400); });
        r.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}, {QStringLiteral("Text"), ColumnType::Text}},
                                              {{1, QStringLiteral("first\nsecond")}, {2, QStringLiteral("first\nsecond")}}));

        const Page page = r.run().pages.value(0);
        const auto lows = page.findAll(QStringLiteral("lblLow"));
        // In the first row the label's top of 600 lies below the band's bottom of 500, so it is
        // left out altogether. The one found belongs to the second row, which starts 500 further
        // down.
        QCOMPARE(lows.size(), 1);
        const auto nos = page.findAll(QStringLiteral("txtNo"));
        const double first = nos[0]->rect.top();
        QCOMPARE(nos[1]->rect.top(), first + 500);
        QCOMPARE(lows[0]->rect.top(), first + 500 + 600);
        const auto cuts = page.findAll(QStringLiteral("txtCut"));
        QCOMPARE(cuts[0]->text, QStringLiteral("first")); // its second line lies below 500
        QCOMPARE(cuts[1]->text, QStringLiteral("first\nsecond"));
        const auto lines = page.findAll(QStringLiteral("lnCut"));
        // The line is drawn at 100 in the band and the page margin adds 1440, which gives 1540.
        // Its length follows the band in both directions, 500 and then 1400.
        QCOMPARE(lines[0]->line, QLineF(1540, first, 1540, first + 500));
        QCOMPARE(lines[1]->line, QLineF(1540, first + 500, 1540, first + 500 + 1400));
        const auto frames = page.findAll(QStringLiteral("shpRow"));
        QCOMPARE(frames[0]->rect.height(), 500.0);
        QCOMPARE(frames[1]->rect.height(), 1400.0);
        const auto fixed = page.findAll(QStringLiteral("shpFixed"));
        // A shape that does not follow the band is still cut at 500 with it, but a higher band
        // leaves it at its own 1000.
        QCOMPARE(fixed[0]->rect.height(), 500.0);
        QCOMPARE(fixed[1]->rect.height(), 1000.0);
    }

    void roomIsMadeForALineAtAFramesFoot_data()
    {
        QTest::addColumn<int>("bandHeight");
        QTest::addColumn<int>("frameTop");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<int>("lineTop");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("frameAfter"); // -1: 100 below the wrapped field
        QTest::addColumn<int>("bandAfter");
        const QString shortTitle = QStringLiteral("City Hospital");
        // The field starts at 1440 and is 180 high, so it ends at 1620; 100 more makes 1720 for
        // the frame and for the band.
        QTest::newRow("line under the band") << 1440 << 0 << 1440 << 1440 << shortTitle << 1720 << 1720;
        // The line starts at 3435, right at the frame's foot, and ends at 3615. With 100 added the
        // band becomes 3715, and the frame, which starts at 2085, becomes 1630 high.
        QTest::newRow("line in the band, under the frame") << 3615 << 2085 << 1350 << 3435 << shortTitle << 1630 << 3715;
        // The line ends at 1180 and needs room down to 1280, well inside the 2000 of frame and
        // band, so neither changes.
        QTest::newRow("frame already round the line") << 2000 << 0 << 2000 << 1000 << shortTitle << 2000 << 2000;
        QTest::newRow("title that wraps") << 1440 << 0 << 1440 << 1440
                                          << QStringLiteral("City Hospital Panel, Northern District")
                                          << -1 << -1;
    }

    // The frame and the band take the line in, 100 twips below the field as
    // laid out, on every page alike.
    void roomIsMadeForALineAtAFramesFoot()
    {
        QFETCH(int, bandHeight);
        QFETCH(int, frameTop);
        QFETCH(int, frameHeight);
        QFETCH(int, lineTop);
        QFETCH(QString, title);
        QFETCH(int, frameAfter);
        QFETCH(int, bandAfter);
        Report r(QStringLiteral("Framed"));
        Section *band = r.PageHeader;
        band->setHeight(bandHeight);
        auto *frame = band->addShape(QStringLiteral("ShapeHeader"), 0, frameTop, 3200, frameHeight);
        auto *caption = band->addLabel(QStringLiteral("lblCustomer"), QStringLiteral("Customer:"), 0, lineTop, 900, 150);
        auto *field = band->addField(QStringLiteral("txtTitle"), QStringLiteral("Title"), 1000, lineTop, 2000, 180);
        QList<int> grown;
        // Called in each Format with the same controls. It returns what the frame gained; as the
        // frame keeps its new height, a second call finds room enough and must return 0, or the
        // frame would grow from page to page.
        band->onFormat([&] { grown << band->makeRoomForLine(caption, field, frame, 100); });
        r.Detail->setHeight(300);
        // Puts each of the two rows on a page of its own, so the page header is formatted twice
        // and both results can be compared.
        r.Detail->setNewPage(NewPage::After);
        r.Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 0, 0, 1000, 300);
        r.dataControl().setRecordset(
            makeRows({{QStringLiteral("No"), ColumnType::Long}, {QStringLiteral("Title"), ColumnType::Text}},
                     {{1, title}, {2, title}}));

        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), 2);
        for (const Page &page : doc.pages) {
            const double top = 1440;
            const Item *line = page.find(QStringLiteral("txtTitle"));
            // A line feed in the placed text marks a break. Only the long title is expected to
            // wrap, which is the case the -1 stands for.
            QCOMPARE(line->text.contains(QLatin1Char('\n')), frameAfter < 0);
            // For a wrapped title the bottom is measured from the field as laid out, rounded up to
            // whole twips. Otherwise it comes from the table: 2085 + 1630 = 3715 in the second
            // case.
            const int frameBottom = frameAfter < 0 ? qCeil(line->rect.bottom() - top) + 100 : frameTop + frameAfter;
            QCOMPARE(page.find(QStringLiteral("ShapeHeader"))->rect.bottom(), top + frameBottom);
            // The caption was drawn 150 high and comes out at the field's 180, so making room also
            // evens out the two heights.
            QCOMPARE(page.find(QStringLiteral("lblCustomer"))->rect.height(), 180.0);
            // The detail's first field stands at the top of its band and so shows where the page
            // header ended.
            QCOMPARE(page.find(QStringLiteral("txtNo"))->rect.top(), top + (bandAfter < 0 ? frameBottom : bandAfter));
        }
        // The expected gain is 1720 - 1440 or 1630 - 1350, both 280, and 0 where the frame already
        // held the line. A wrapped title has to gain more than 280, since a single line needs that
        // much.
        const int firstGrowth = frameAfter < 0 ? grown.value(0) : frameAfter - frameHeight;
        QCOMPARE(grown, (QList<int>{firstGrowth, 0}));
        QVERIFY(frameAfter >= 0 || firstGrowth > 280);
    }

    // A band cut at the page's foot whose rest shows nothing (an empty
    // field) takes no page for that rest.
    void aBlankRestTakesNoPage()
    {
        Report master(QStringLiteral("Master"));
        const double body = master.pageSettings().paperTwips().height() - 2 * 1440;
        // Makes the band 2000 twips taller than the page's body, so it has to be cut. The label
        // ends 100 above the foot and the empty field starts 500 below it, which leaves nothing to
        // show in the rest.
        master.Detail->setHeight(int(body) + 2000);
        auto *holder = master.Detail->addSubReport(QStringLiteral("SubRptTop"), 0, 0, 4000, 300);
        master.Detail->addLabel(QStringLiteral("lblNear"), QStringLiteral("near the foot"), 5000, int(body) - 400, 2000, 300);
        master.Detail->addField(QStringLiteral("txtEmpty"), {}, 5000, int(body) + 500, 2000, 300);
        master.Detail->onFormat([&] {
            auto section = std::make_unique<Report>(QStringLiteral("Section"));
            section->Detail->setHeight(250);
            section->Detail->addField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 250);
            section->dataControl().setRecordset(master.dataControl().recordset());
            holder->setReport(std::move(section));
        });
        // A footer with height but no controls. Only 100 twips are left under the label, so this
        // band would not fit either, and it must not open a page of its own.
        master.ReportFooter->setHeight(270);
        master.dataControl().setRecordset(
            makeRows({{QStringLiteral("Name"), ColumnType::Text}}, {{QStringLiteral("a")}, {QStringLiteral("b")}}));

        const Document doc = master.run();
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("txtName")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(doc.pages[0].find(QStringLiteral("lblNear")));
    }

    // A band holding a section is cut at the page's foot, unless it is kept
    // together: then it starts the next page whole, while it fits on one.
    // The first row's section fills the page but for about four lines.
    void aBandKeptTogetherTakesItsSectionWhole_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // The body is 13958 twips high, 55 lines of 250. The first section's 52 lines leave 958
        // twips, room for three more, so a band that is cut gives 52 + 3 on the first page and 7
        // on the second.
        QTest::newRow("cut") << false << 10 << QList<int>{55, 7};
        // The ten lines need 2500 twips and do not fit in the 958 left, but they do fit on an
        // empty page, so the band moves there whole.
        QTest::newRow("kept together") << true << 10 << QList<int>{52, 10};
        // 80 lines take 20000 twips, more than any page holds. Moving the band would not help, so
        // it starts at once: 3 lines beside the 52, then 55, then 22.
        QTest::newRow("taller than a page, still cut") << true << 80 << QList<int>{55, 55, 22};
    }
    void aBandKeptTogetherTakesItsSectionWhole()
    {
        QFETCH(bool, keep);
        QFETCH(int, rows);
        QFETCH(QList<int>, rowsPerPage);
        Report master(QStringLiteral("Master"));
        master.Detail->setHeight(300);
        master.Detail->setKeepTogether(keep);
        auto *holder = master.Detail->addSubReport(QStringLiteral("SubRptTop"), 0, 0, 4000, 300);
        auto linesOf = [](int count) {
            QList<QVariantList> lines;
            for (int i = 0; i < count; ++i)
                lines.append({QStringLiteral("line %1").arg(i)});
            return makeRows({{QStringLiteral("Lines"), ColumnType::Text}}, lines);
        };
        master.Detail->onFormat([&] {
            auto section = std::make_unique<Report>(QStringLiteral("Section"));
            section->Detail->setHeight(250);
            section->Detail->addField(QStringLiteral("txtName"), QStringLiteral("Lines"), 0, 0, 3000, 250);
            // The number of lines comes from the master's current row, so this must be read while
            // that row is being formatted: 52 for the first and the test's own count for the
            // second.
            section->dataControl().setRecordset(linesOf(master.dataControl().recordset()->value(u"No").toInt()));
            holder->setReport(std::move(section));
        });
        master.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, {{52}, {rows}}));

        const Document doc = master.run();
        QList<int> counted;
        for (const Page &page : doc.pages)
            counted << int(page.findAll(QStringLiteral("txtName")).size());
        QCOMPARE(counted, rowsPerPage);
    }

    // A sub-report lays out its own page header and footer with it: the
    // header under its report header, the footer after its report footer,
    // with the total of its rows.
    void subReportHasItsPageHeaderAndFooter()
    {
        Report master(QStringLiteral("Master"));
        master.Detail->setHeight(300);
        auto *holder = master.Detail->addSubReport(QStringLiteral("SubRptTop"), 0, 0, 4000, 300);
        auto section = std::make_unique<Report>(QStringLiteral("Section"));
        // Gives each band the height of its single label, so the bands of the section stand
        // exactly 250 apart when nothing comes between them.
        auto band = [](Section *s, const char *name, const char *caption) {
            s->setHeight(250);
            s->addLabel(QLatin1String(name), QLatin1String(caption), 0, 0, 3000, 250);
        };
        band(section->ReportHeader, "lblTitle", "title");
        band(section->PageHeader, "lblColumns", "columns");
        band(section->ReportFooter, "lblNotes", "notes");
        band(section->PageFooter, "lblFoot", "foot");
        // Scope Page inside a sub-report covers the rows the section printed, 2 + 3 = 5.
        section->PageFooter->addField(QStringLiteral("txtTotal"), QStringLiteral("Amount"), 3000, 0, 1000, 250)
            ->setSummary(SummaryFunc::Sum, SummaryScope::Page);
        section->Detail->setHeight(250);
        section->Detail->addField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 0, 0, 1000, 250);
        section->dataControl().setRecordset(
            makeRows({{QStringLiteral("Amount"), ColumnType::Long}}, {{QVariant(2)}, {QVariant(3)}}));
        holder->setReport(std::move(section));
        master.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, {{QVariant(1)}}));

        const Page page = master.run().pages.value(0);
        QCOMPARE(placedTexts(page),
                 (QStringList{QStringLiteral("lblTitle=title"), QStringLiteral("lblColumns=columns"),
                              QStringLiteral("txtAmount=2"), QStringLiteral("txtAmount=3"),
                              QStringLiteral("lblNotes=notes"), QStringLiteral("lblFoot=foot"),
                              QStringLiteral("txtTotal=5")}));
        const QList<const Item *> texts = page.texts();
        // Stops before the seventh text: the total stands beside "foot" in the same band and so
        // has no step of 250 above it.
        for (int i = 1; i < 6; ++i)
            QCOMPARE(texts[i]->rect.top() - texts[i - 1]->rect.top(), 250.0);
    }

    // A section handed its master's recordset lists every row; the master,
    // finding the rows read, prints its detail once.
    void subReportReadsItsMastersRows()
    {
        // One recordset object is used by master and section alike, and with it one reading
        // position. That shared position is what the test is about.
        auto rows = makeRows({{QStringLiteral("TestName"), ColumnType::Text}},
                             {{QStringLiteral("Haemoglobin")}, {QStringLiteral("Urea")}, {QStringLiteral("Sugar")}});
        Report master(QStringLiteral("Master"));
        master.Detail->setHeight(700);
        auto *holder = master.Detail->addSubReport(QStringLiteral("SubRptTop"), 100, 50, 4000, 300);
        master.Detail->addLabel(QStringLiteral("lblAfter"), QStringLiteral("after"), 100, 400, 2000, 250);
        int formats = 0;
        // The section reads the shared rows to their end while the master's first detail is being
        // laid out. The master then finds no further row, so this hook must run once and not three
        // times.
        master.Detail->onFormat([&] {
            ++formats;
            auto section = std::make_unique<Report>(QStringLiteral("Section"));
            section->Detail->setHeight(250);
            section->Detail->addField(QStringLiteral("txtTestName"), QStringLiteral("TestName"), 0, 0, 3000, 250);
            section->dataControl().setRecordset(master.dataControl().recordset());
            holder->setReport(std::move(section));
        });
        master.dataControl().setRecordset(rows);

        const Page page = master.run().pages.value(0);
        QCOMPARE(formats, 1);
        // The second argument narrows the search to items placed by the report called "Section".
        const QList<const Item *> tests = page.findAll(QStringLiteral("txtTestName"), QStringLiteral("Section"));
        QCOMPARE(tests.size(), 3);
        const double top = tests[0]->rect.top();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tests[i]->rect.left(), 1440.0 + 100);
            QCOMPARE(tests[i]->rect.top(), top + 250 * i);
        }
        QCOMPARE(tests[2]->text, QStringLiteral("Sugar"));
        // The first line stands 50 below the band's top, so top - 50 is the band itself. The label
        // was drawn at 400 and is pushed by what the holder gained: three lines of 250 against its
        // 300, which is 450.
        QCOMPARE(page.find(QStringLiteral("lblAfter"))->rect.top(), top - 50 + 400 + (750 - 300));
    }

    void pageNumbersCountThePages()
    {
        Report r(QStringLiteral("Pages"));
        r.PageHeader->setHeight(300);
        r.PageHeader->addField(QStringLiteral("txtTitle"), {}, 0, 0, 4000, 300)->bindParameter(QStringLiteral("Title"));
        r.Detail->setHeight(1000);
        r.Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 0, 0, 1000, 300);
        r.PageFooter->setHeight(300);
        // The second number is the count of all pages, which is known only once the last page is
        // laid out, so the text can be completed no sooner than that.
        r.PageFooter->addField(QStringLiteral("txtPage"), {}, 0, 0, 3000, 300)->setPageText(QStringLiteral("Page %1 Of %2"));
        r.setParameter(QStringLiteral("Title"), QStringLiteral("Daily Cash"));
        QList<QVariantList> rows;
        for (int i = 1; i <= 30; ++i) // 13 rows a page on A4 with inch margins
            rows << QVariantList{i};
        r.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, rows));

        const Document doc = r.run();
        QCOMPARE(textsOf(doc, QStringLiteral("txtPage")),
                 (QStringList{QStringLiteral("Page 1 Of 3"), QStringLiteral("Page 2 Of 3"), QStringLiteral("Page 3 Of 3")}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtTitle")), QStringList(3, QStringLiteral("Daily Cash")));
        // Header and footer take 600 of the 13958 twips, which leaves 13 rows of 1000. The second
        // page therefore starts with row 14, and 30 rows need three pages.
        QCOMPARE(doc.pages[1].find(QStringLiteral("txtNo"))->text, QStringLiteral("14"));
        // The footer stands at the foot of the sheet.
        QCOMPARE(doc.pages[0].find(QStringLiteral("txtPage"))->rect.bottom(), doc.paper.height() - 1440);
    }

    void detailFlowsInColumns_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<QPoint>>("cells"); // column and line of rows 1 to 10
        // Four rows fit below each other, so the first two columns are filled and the third takes
        // rows 9 and 10.
        QTest::newRow("down, then across") << int(ColumnDirection::DownAcross)
                                           << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                            {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}};
        // Three rows go on each line, so row 10 starts the fourth line.
        QTest::newRow("across, then down") << int(ColumnDirection::AcrossDown)
                                           << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                                                            {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}};
    }

    void detailFlowsInColumns()
    {
        QFETCH(int, direction);
        QFETCH(QList<QPoint>, cells);
        Report r(QStringLiteral("Columns"));
        r.setPrintWidth(9000);
        // A body four rows high.
        const double paperHeight = r.pageSettings().paperTwips().height();
        r.pageSettings().bottomMargin = int(paperHeight) - 1440 - 4 * 300;
        r.Detail->setHeight(300);
        // Three columns with two gaps of 300 share the print width of 9000: (9000 - 600) / 3 =
        // 2800 for each, so they start 3100 apart, the step used in the check below.
        r.Detail->setColumnCount(3);
        r.Detail->setColumnSpacing(300);
        r.Detail->setColumnDirection(ColumnDirection(direction));
        r.Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 0, 0, 1000, 300);
        r.ReportFooter->setHeight(300);
        r.ReportFooter->addLabel(QStringLiteral("lblEnd"), QStringLiteral("end"), 0, 0, 1000, 300);
        QList<QVariantList> rows;
        for (int i = 1; i <= 10; ++i)
            rows << QVariantList{i};
        r.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, rows));

        const Document doc = r.run();
        const Page &page = doc.pages[0];
        for (int i = 0; i < cells.size(); ++i) {
            const Item *item = itemWithText(page, QStringLiteral("txtNo"), QString::number(i + 1));
            // Ends the test with the number of the missing row, before the null pointer would be
            // used in the next line.
            QVERIFY2(item, qPrintable(QString::number(i + 1)));
            QCOMPARE(item->rect.topLeft(), QPointF(1440 + cells[i].x() * 3100, 1440 + cells[i].y() * 300));
        }
        // The band after the columns starts below the longest column.
        const Item *end = doc.pages.last().find(QStringLiteral("lblEnd"));
        QVERIFY(end);
        // The footer does not flow in columns and starts at the page margin again. It is looked up
        // on the last page, as the columns above leave no room for another 300 twips in a body of
        // four rows.
        QCOMPARE(end->rect.left(), 1440.0);
    }

    // A band that fits on a page is never cut; one holding a long section is.
    void bandsGoOnToTheNextPage()
    {
        Report r(QStringLiteral("Flow"));
        r.Detail->setHeight(5000);
        r.Detail->addLabel(QStringLiteral("lblTop"), QStringLiteral("top"), 0, 0, 1000, 300);
        r.Detail->addLabel(QStringLiteral("lblBottom"), QStringLiteral("bottom"), 0, 4700, 1000, 300);
        r.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, {{1}, {2}, {3}}));

        const Document doc = r.run();
        // The third band would end at 15000. Finding both its labels on the second page at their
        // drawn distances shows that it moved there whole.
        QCOMPARE(doc.pages.size(), 2); // 13958 twips of body hold two bands
        QCOMPARE(doc.pages[1].find(QStringLiteral("lblTop"))->rect.top(), 1440.0);
        QCOMPARE(doc.pages[1].find(QStringLiteral("lblBottom"))->rect.top(), 1440.0 + 4700);
    }

    // A band's Format sees how much of the page is left where it goes,
    // down to the page footer; a band that goes on to a new page saw the
    // room of the page before.
    void formatSeesTheRoomLeftOnThePage()
    {
        Report r(QStringLiteral("Room"));
        r.ReportHeader->setHeight(1000);
        r.Detail->setHeight(5000);
        r.Detail->addLabel(QStringLiteral("lblRow"), QStringLiteral("row"), 0, 0, 1000, 300);
        r.PageFooter->setHeight(300);
        QList<double> rooms;
        // Notes one value for each call, so the list also shows how often the detail is formatted:
        // four rows, four values.
        r.Detail->onFormat([&] { rooms << r.roomLeftOnPage(); });
        r.dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, {{1}, {2}, {3}, {4}}));

        const Document doc = r.run();
        const double footer = doc.paper.height() - 1440 - 300;
        QCOMPARE(doc.pages.size(), 2);
        // The report header puts the first row at 2440, and each row takes 5000. The third sees
        // too little room at 12440 and goes on to the second page without a second Format; the
        // fourth follows it there at 1440 + 5000 = 6440.
        QCOMPARE(rooms, (QList<double>{footer - 2440, footer - 7440, footer - 12440, footer - 6440}));
    }

    void pageBreakStartsANewPage()
    {
        Report r(QStringLiteral("Break"));
        r.PageHeader->setHeight(300);
        r.PageHeader->addLabel(QStringLiteral("lblHeading"), QStringLiteral("heading"), 0, 0, 1000, 300);
        r.ReportHeader->setHeight(1000);
        r.ReportHeader->addLabel(QStringLiteral("lblTitle"), QStringLiteral("title"), 0, 0, 1000, 300);
        r.ReportHeader->addPageBreak(QStringLiteral("PageBreak1"), 500);
        r.ReportHeader->addLabel(QStringLiteral("lblNext"), QStringLiteral("next"), 0, 600, 1000, 300);

        // No recordset is set, and the report header is printed all the same, so the break can be
        // tested without rows.
        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), 2);
        // The second page has its heading at the top, then the rest.
        QCOMPARE(doc.pages[0].findAll(QStringLiteral("lblHeading")).size(), 0);
        QCOMPARE(doc.pages[1].findAll(QStringLiteral("lblHeading")).size(), 1);
        // The label was drawn at 600, which is 100 below the break at 500. On the new page it
        // keeps those 100 under the heading's 300.
        QCOMPARE(doc.pages[1].find(QStringLiteral("lblNext"))->rect.top(), 1440.0 + 300 + 100);
    }

    void picturesAndCheckBoxesFollowTheirColumns()
    {
        QImage dot(4, 3, QImage::Format_RGB32);
        dot.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer has to be open for writing before the image is saved into it. The bytes then
        // go into the row as they are, like a picture held in a database column.
        buffer.open(QIODevice::WriteOnly);
        dot.save(&buffer, "PNG");
        Report r(QStringLiteral("Bound"));
        r.Detail->setHeight(400);
        // The picture comes from the row. A Null gives no item at all, while the check box is
        // placed in both rows and only its mark differs.
        r.Detail->addPicture(QStringLiteral("imgDocument"), 0, 0, 1000, 400)->setDataField(QStringLiteral("Document"));
        r.Detail->addCheckBox(QStringLiteral("chkDue"), QStringLiteral("SampleDue"), 1200, 0, 1500, 300)
            ->setCaption(QStringLiteral("Due"));
        r.dataControl().setRecordset(makeRows({{QStringLiteral("Document"), ColumnType::Ole},
                                               {QStringLiteral("SampleDue"), ColumnType::YesNo}},
                                              {{png, true}, {QVariant(), false}}));

        const Page page = r.run().pages.value(0);
        const QList<const Item *> pictures = page.findAll(QStringLiteral("imgDocument"));
        QCOMPARE(pictures.size(), 1); // the second row has no document
        QCOMPARE(pictures[0]->image.size(), QSize(4, 3));
        const QList<const Item *> boxes = page.findAll(QStringLiteral("chkDue"));
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[0]->checked);
        QVERIFY(!boxes[1]->checked);
        QCOMPARE(boxes[1]->text, QStringLiteral("Due"));
    }

    void whatShowsAFigure_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("figure");
        QTest::newRow("grouped, decimals") << QVariant(QStringLiteral("1,234,567.50")) << "" << true;
        QTest::newRow("negative") << QVariant(QStringLiteral("-12")) << "" << true;
        QTest::newRow("rupees before") << QVariant(QStringLiteral("Rs. 2,500")) << "" << true;
        QTest::newRow("rupees after") << QVariant(QStringLiteral("2,500/-")) << "" << true;
        // A point with no digits after it still counts as a number, as does a sign, correct
        // grouping or a rupee mark on either side. Letters joined to digits, slashes and a dash
        // between two numbers do not.
        QTest::newRow("a serial") << QVariant(QStringLiteral("12.")) << "" << true;
        QTest::newRow("a lab number") << QVariant(QStringLiteral("A001")) << "" << false;
        QTest::newRow("a date") << QVariant(QStringLiteral("12/03/2026")) << "" << false;
        QTest::newRow("a range") << QVariant(QStringLiteral("150000 - 400000")) << "" << false;
        QTest::newRow("a stray comma") << QVariant(QStringLiteral("1,,250")) << "" << false;
        QTest::newRow("empty") << QVariant(QString()) << "" << false;
        // The word here comes from the format, not from the value, so 12 still counts as a figure.
        // In the next row the value itself is a word, and a number format does not make it one.
        QTest::newRow("a number format's own words") << QVariant(12) << "#,##0 Tests" << true;
        QTest::newRow("words under a number format") << QVariant(QStringLiteral("Recv")) << "#,##0" << false;
        QTest::newRow("a date format") << QVariant(QDate(2026, 3, 12)) << "dd/mm/yyyy" << false;
    }

    void whatShowsAFigure()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(bool, figure);
        // The field stands alone, with no section or report, so the answer depends on its value
        // and format only.
        Field f(QStringLiteral("txtValue"));
        f.setOutputFormat(format);
        f.setValue(value);
        QCOMPARE(f.holdsNumber(), figure);
    }

    void aFigureTakesOneLine_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("smaller");
        const int right = int(TextAlign::Right), left = int(TextAlign::Left), centre = int(TextAlign::Center);
        QTest::newRow("right-aligned, room to its left") << right << "" << false;
        QTest::newRow("left-aligned, room to its right") << left << "" << false;
        QTest::newRow("centred, room both sides") << centre << "" << false;
        // The caption ends at 3000, exactly where the figure's box begins. On the side the figure
        // would widen to there is no room, so only a smaller font is left.
        QTest::newRow("right-aligned, its caption against it") << right << "caption" << true;
        QTest::newRow("left-aligned, a caption against it") << left << "caption" << true;
        QTest::newRow("right-aligned, in a frame") << right << "frame" << true;
        // The text fits its box here, but with less than a blank between it and the caption, so
        // the font must still become smaller.
        QTest::newRow("right-aligned, fitting against its caption") << right << "caption, short" << true;
    }

    // A figure wider than its box widens into free room on its line, away
    // from the side it is aligned to, or takes a smaller font where that
    // room runs out; it keeps a blank clear of what stands beside it and
    // never wraps, so the band keeps its height.
    void aFigureTakesOneLine()
    {
        QFETCH(int, align);
        QFETCH(QString, beside);
        QFETCH(bool, smaller);
        Report r(QStringLiteral("Figures"));
        r.Detail->setHeight(300);
        Field *figure = r.Detail->addField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 3000, 0, 600, 270);
        figure->font().size = 9;
        figure->setAlignment(TextAlign(align));
        figure->setOutputFormat(QStringLiteral("#,##0.00"));
        // A right-aligned figure widens to the left, so that is where the neighbour is put; for a
        // left-aligned one it stands on the right.
        const bool onTheLeft = TextAlign(align) == TextAlign::Right;
        QRectF neighbour;
        if (beside.startsWith(QLatin1String("caption"))) {
            neighbour = onTheLeft ? QRectF(1000, 0, 2000, 270) : QRectF(3600, 0, 2000, 270);
            Label *caption = r.Detail->addLabel(QStringLiteral("lblCaption"), QStringLiteral("Total Rs."),
                                                int(neighbour.left()), 0, 2000, 270);
            caption->setAlignment(onTheLeft ? TextAlign::Right : TextAlign::Left);
        } else if (beside == u"frame") {
            // The frame surrounds the box with 100 twips to spare on each side. It must hold the
            // figure in although the box lies within it and nothing stands beside it.
            neighbour = QRectF(2900, 0, 800, 300);
            r.Detail->addShape(QStringLiteral("shpFrame"), 2900, 0, 800, 300);
        }
        const QString amount =
            beside == u"caption, short" ? QStringLiteral("1,234,567.00") : QStringLiteral("1,234,567,890.00");
        r.dataControl().setRecordset(makeRows({{QStringLiteral("Amount"), ColumnType::Currency}},
                                              {{QVariant::fromValue(*lab::text::Currency::parse(amount))},
                                               {QVariant::fromValue(*lab::text::Currency::parse(amount))}}));
        // Widens the box to the text plus 5 twips. The text is measured in the design font and is
        // the same as the formatted amount, so this has to happen before the run.
        if (beside == u"caption, short") // it fits its box, with less than a blank to spare
            figure->setWidth(qCeil(advanceOf(amount, figure->font())) + 5);

        const Page page = r.run().pages.value(0);
        const QList<const Item *> figures = page.findAll(u"txtAmount");
        QCOMPARE(figures.size(), 2);
        const Item &placed = *figures[0];
        QCOMPARE(placed.text, amount);
        // The second row starts exactly 300 lower, which shows that the first row's long figure
        // did not make the band grow.
        QCOMPARE(figures[1]->rect.top(), placed.rect.top() + 300);
        QCOMPARE(placed.rect.height(), 270.0);
        QCOMPARE(placed.font.size < 9, smaller);
        // Measured in the font that was placed, which may be smaller than the design's. The half
        // twip allowed here and below takes up rounding.
        const double ink = advanceOf(amount, placed.font);
        QVERIFY(ink <= placed.rect.width() + 0.5);
        // Anchored where it was drawn.
        const double margin = r.pageSettings().leftMargin;
        // The box as designed, moved to page coordinates. The side, or the middle, that the figure
        // is aligned to must not have moved, however much the box was widened.
        const QRectF design(margin + 3000, placed.rect.top(), figure->width(), 270);
        neighbour.translate(margin, 0);
        switch (TextAlign(align)) {
        case TextAlign::Right: QCOMPARE(placed.rect.right(), design.right()); break;
        case TextAlign::Left: QCOMPARE(placed.rect.left(), design.left()); break;
        case TextAlign::Center: QCOMPARE(placed.rect.center().x(), design.center().x()); break;
        }
        // Without a neighbour the rectangle is still empty, so it is not valid and the gap is not
        // checked.
        if (neighbour.isValid()) {
            // The blank is that of the design font, so the gap does not shrink along with the
            // figure.
            const double blank = advanceOf(QStringLiteral(" "), figure->font());
            // The gap is measured from the digits, not from the box, which may be wider: they end
            // at the right edge when right-aligned and start at the left edge otherwise.
            const double inkLeft = onTheLeft ? placed.rect.right() - ink : placed.rect.left();
            if (beside == u"frame")
                QVERIFY(inkLeft >= neighbour.left() + blank - 0.5);
            else if (onTheLeft)
                QVERIFY(inkLeft >= neighbour.right() + blank - 0.5);
            else
                QVERIFY(inkLeft + ink <= neighbour.left() - blank + 0.5);
        }
    }

    void fontsStandInWithMetricTwins_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    }

    void fontsStandInWithMetricTwins()
    {
        QFETCH(QString, face);
        QFETCH(QString, installed);
        Font font;
        font.name = face;
        font.size = 9;
        // QFontInfo tells which family was really chosen, not the one asked for, so the test needs
        // the twins installed where it runs.
        QCOMPARE(QFontInfo(twipsFont(font)).family(), installed);
        // The twin's widths are Arial's: "Male" at 9 points is about 390 twips.
        if (face == QLatin1String("Arial"))
            QVERIFY(qAbs(advanceOf(QStringLiteral("Male"), font) - 390) < 15);
    }

    void facesWithoutTwinsStandInByWidth_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("width"); // a line of text in the face, beside Arial's
        QTest::newRow("Comic Sans MS") << "Comic Sans MS" << false << 1.07;
        QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << true << 1.03;
        QTest::newRow("Tahoma") << "Tahoma" << false << 1.02;
        QTest::newRow("Tahoma bold") << "Tahoma" << true << 1.07;
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << false << 1.05;
    }

    // A stand-in never sets a line wider than the face it stands for, and
    // comes near it.
    void facesWithoutTwinsStandInByWidth()
    {
        QFETCH(QString, face);
        QFETCH(bool, bold);
        QFETCH(double, width);
        const QString line = QStringLiteral("Korvi Diagnostic Laboratory, 12 Hospital Road");
        Font arial;
        arial.size = 14;
        arial.bold = bold;
        // Copied after size and weight are set, so the two fonts differ in nothing but the face
        // and the ratio compares like with like.
        Font font = arial;
        font.name = face;
        const double ratio = advanceOf(line, font) / advanceOf(line, arial);
        QVERIFY2(ratio <= width + 0.005 && ratio >= width - 0.08, qPrintable(QString::number(ratio)));
    }

    void aLineBreaksWhereItStopsFitting_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "Arial" << false << "Haemoglobin estimation";
        // A text without a blank has to break as well once it does not fit, so words can be split
        // inside.
        QTest::newRow("digits, bold") << "Arial" << true << "1,234.50";
        QTest::newRow("kerned pairs") << "Times New Roman" << false << "AVAWAY To Ty";
        QTest::newRow("narrow letters") << "Arial" << false << "iiiill1";
        QTest::newRow("wide letters, bold") << "Courier New" << true << "WMWM";
        QTest::newRow("beyond ASCII") << "Arial" << false << "Caf\u00e9 \u00fcber \u2014 \u00b5g";
    }

    // One line while the box is as wide as the text, two once it is narrower:
    // however a width is reckoned, it is the width the text is drawn in.
    void aLineBreaksWhereItStopsFitting()
    {
        QFETCH(QString, face);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        Font font;
        font.name = face;
        font.size = 9;
        font.bold = bold;
        const double width = advanceOf(text, font);
        QCOMPARE(breakText(text, font, width), QStringList{text});
        // Takes off a single twip and asks only for more than one line, since where the break
        // falls depends on the text and the font.
        QCOMPARE(breakText(text, font, width - 1).size() > 1, true);
        QCOMPARE(breakText(text, font, width * 2), QStringList{text});
    }

    void fixedsysKeepsItsCells_data()
    {
        // Two sizes with one expected width: the size asked for must have no influence on the
        // cells.
        QTest::addColumn<double>("size");
        QTest::newRow("9 points") << 9.0;
        QTest::newRow("12 points") << 12.0;
    }

    // Fixedsys has one size, eight pixels a character: 120 twips.
    void fixedsysKeepsItsCells()
    {
        QFETCH(double, size);
        Font font;
        font.name = QStringLiteral("Fixedsys");
        font.size = size;
        QVERIFY(QFontInfo(twipsFont(font)).fixedPitch());
        // One narrow letter, one wide letter and a whole line. The 16 characters of the last must
        // come to 1920 twips, within one part in a hundred.
        for (const char *text : {"i", "M", "12 Hospital Road"})
            QVERIFY2(qAbs(advanceOf(QString::fromLatin1(text), font) - 120 * qstrlen(text)) < 0.01 * 120 * qstrlen(text), text);
    }
};

} // namespace

// The class is declared with Q_OBJECT in this source file, so its generated .moc file has to be
// included after the class.
LAB_TEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
