#include "common/fixformats.h"
#include "common/globals.h"
#include "common/printedsection.h"
#include "common/printedsections.h"
#include "common/resultsheet.h"
#include "platform/db/schema.h"
#include "platform/report/controls.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "sheets/chemistry/register.h"
#include "sheets/clinical/register.h"
#include "sheets/haematology/register.h"
#include "sheets/histology/register.h"
#include "sheets/microbiology/register.h"
#include "sheets/serology/register.h"
#include "testmain.h"

#include "printedsectionfixture.h"
#include "storedrow.h"
#include "workstation.h"

#include <QSet>
#include <QTest>

using namespace lab;
using lab::test::Engine;
using lab::test::engines;
using lab::test::SectionPrint;

namespace {

// Stored values a section needs to print all of itself: the culture's type
// 2 brings its medicines and remarks.
const QHash<QString, QHash<QString, QString>> &settled()
{
    static const QHash<QString, QHash<QString, QString>> values = {
        {QStringLiteral("tblCulture"), {{QStringLiteral("Type"), QStringLiteral("2")}}},
        {QStringLiteral("tblCulture2"), {{QStringLiteral("Type"), QStringLiteral("2")}}},
    };
    return values;
}

const QString oneLine = QStringLiteral("5");
const QString fiveLines = QStringLiteral("5\r\n5\r\n5\r\n5\r\n5");

// The columns the code's sheet fills from its boxes of several lines.
QStringList multiLineColumns(const FixFormat &code)
{
    std::unique_ptr<ResultSheet> sheet(ResultSheets::instance().create(code.sheet, nullptr));
    const SheetDescription &d = sheet->description();
    const db::Catalogue &catalogue = db::Catalogue::instance();
    const db::View *view = catalogue.view(d.table);
    const QList<db::Column> &columns = view ? view->columns : catalogue.table(d.table)->columns;
    QStringList names;
    for (int i = 0; i < d.boxes.size(); ++i)
        if (d.boxes[i].multiLine)
            names << columns.at(d.columnOffset + i).name;
    return names;
}

// Where the text of a printed item stands: one box per line that shows
// something, as wide as its characters from the first to the last that is
// not a blank, as high as the face's ascent and descent.
QList<QRectF> inkOf(const report::Item &item)
{
    QList<QRectF> boxes;
    const QStringList lines = item.lines();
    const double height = report::metricsOf(item.font).height;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString shown = line.trimmed();
        if (shown.isEmpty())
            continue;
        const double whole = report::advanceOf(line, item.font);
        double left = item.rect.left();
        if (item.align == report::TextAlign::Right)
            left = item.rect.right() - whole;
        else if (item.align == report::TextAlign::Center)
            left = item.rect.left() + (item.rect.width() - whole) / 2;
        left += report::advanceOf(line.left(line.indexOf(shown)), item.font);
        boxes << QRectF(left, item.rect.top() + i * item.lineHeight, report::advanceOf(shown, item.font), height);
    }
    return boxes;
}

// Boxes of neighbouring lines may touch by the faces' leading.
constexpr double Slack = 30;

// The texts of a print that overlap, each pair once ("a overlaps b", in
// drawing order).
QSet<QString> overlapsOf(const SectionPrint &p)
{
    QSet<QString> overlaps;
    QList<QPair<QString, QRectF>> ink;
    for (const QString &name : p.shown) {
        const report::Item &item = p.items[name];
        if (item.kind != report::Item::Kind::Text)
            continue;
        for (const QRectF &box : inkOf(item)) {
            for (const auto &[other, otherBox] : std::as_const(ink)) {
                const QRectF both = box.intersected(otherBox);
                if (other != name && both.width() > Slack && both.height() > Slack)
                    overlaps << QStringLiteral("%1 overlaps %2").arg(name, other);
            }
            ink << qMakePair(name, box);
        }
    }
    return overlaps;
}

// The texts that reach below the height the section took.
QStringList belowOf(const SectionPrint &p)
{
    QStringList below;
    for (const QString &name : p.shown)
        if (p.items[name].kind == report::Item::Kind::Text)
            for (const QRectF &box : inkOf(p.items[name]))
                if (box.bottom() - SectionPrint::Top > p.height + Slack && !below.contains(name))
                    below << name;
    return below;
}

} // namespace

// Every section the patient report places, by every code and blood count
// layout number, printed with each of its fields at one line and at five:
// a field that grows pushes down what stands under it, every caption stays
// on its field's first line, and no two texts meet.
class tst_SectionGrowth : public QObject
{
    Q_OBJECT

    std::unique_ptr<lab::test::Workstation> m_station;

    // The section of `code`, placed for a row holding "5" in every column
    // one of its fields shows, in `lines` lines where the column holds a long
    // text or the sheet's box takes several; and which field each of its
    // labels belongs to.
    SectionPrint print(const QString &code, int serial, const QString &layoutNumber, int lines,
                       QHash<QString, QString> &captions)
    {
        const FixFormat *row = fixFormat(code);
        const QStringList multiLine = multiLineColumns(*row);
        const QString section = row->sectionByLayoutNumber() ? bloodCountSection(layoutNumber.toInt()) : row->section;
        const auto made = PrintedSections::instance().create(section, serial);
        QString table = QString::fromLatin1(dynamic_cast<const PrintedSection &>(*made).layout().table);
        if (const db::View *view = db::Catalogue::instance().view(table))
            table = view->baseTable;
        const db::Table *defined = db::Catalogue::instance().table(table);
        QStringList columns, values;
        for (const auto &c : made->Detail->controls()) {
            if (c->kind() != report::ControlKind::Field)
                continue;
            const db::Column *column = defined->column(static_cast<const report::Field &>(*c).dataField());
            if (!column || columns.contains(column->name))
                continue;
            const bool several =
                column->type == db::ColumnType::Memo || multiLine.contains(column->name, Qt::CaseInsensitive);
            const QString text = lines > 1 && several ? fiveLines : oneLine;
            columns << column->name;
            values << settled().value(table).value(column->name, text);
        }
        if (row->sectionByLayoutNumber()) {
            columns << QStringLiteral("ActiveFormat");
            values << layoutNumber;
        }
        lab::test::saveResultRow(gCnn, table, serial, columns, values);

        return lab::test::printPlacedSection(
            [&](report::SubReport *sub) {
                QVERIFY(SetFixFormatSubReport(sub, code, serial));
                const auto &placed = dynamic_cast<const PrintedSection &>(*sub->report());
                for (const auto &c : placed.Detail->controls())
                    if (c->kind() == report::ControlKind::Label)
                        if (const report::Field *field = placed.fieldOf(static_cast<const report::Label &>(*c)))
                            captions.insert(c->name(), field->name());
            },
            QPageSize::A0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        lab::test::isolateUserFolders();
        for (void (*registration)() :
             {chemistry::registerSheets, chemistry::registerSections, clinical::registerSheets,
              clinical::registerSections, haematology::registerSheets, haematology::registerSections,
              histology::registerSheets, histology::registerSections, microbiology::registerSheets,
              microbiology::registerSections, serology::registerSheets, serology::registerSections})
            registration();
    }

    void cleanup() { m_station.reset(); }

    void growthKeepsCaptionsWithTheirFields_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("layoutNumber");
        for (const Engine &e : engines())
            for (const FixFormat &row : fixFormats()) {
                if (!row.sectionByLayoutNumber()) {
                    QTest::addRow("%s: %s", e.tag, qPrintable(row.code)) << e.dialect << row.code << QString();
                    continue;
                }
                for (int layout = 0; layout <= 5; ++layout)
                    QTest::addRow("%s: %s layout %d", e.tag, qPrintable(row.code), layout)
                        << e.dialect << row.code << QString::number(layout);
            }
    }

    void growthKeepsCaptionsWithTheirFields()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, code);
        QFETCH(QString, layoutNumber);
        QHash<QString, QString> captions;
        const SectionPrint one = print(code, 1, layoutNumber, 1, captions);
        const SectionPrint five = print(code, 2, layoutNumber, 5, captions);

        QStringList faults;
        for (const QString &name : belowOf(one))
            faults << QStringLiteral("one line: %1 reaches below the section").arg(name);
        for (const QString &name : belowOf(five))
            faults << QStringLiteral("five lines: %1 reaches below the section").arg(name);
        // Growth makes no texts meet that do not meet without it.
        QStringList overlaps = (overlapsOf(five) - overlapsOf(one)).values();
        overlaps.sort();
        for (const QString &overlap : std::as_const(overlaps))
            faults << QStringLiteral("five lines: ") + overlap;
        // Where a caption stands to its field when nothing grows, it stands when its field is pushed down.
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            const QString &label = it.key(), &field = it.value();
            if (!one.shown.contains(label) || !one.shown.contains(field) || !five.shown.contains(label)
                || !five.shown.contains(field))
                continue;
            const double before = one.top(label) - one.top(field);
            const double after = five.top(label) - five.top(field);
            if (qAbs(after - before) > 1)
                faults << QStringLiteral("five lines: %1 stands %2 from %3, not %4")
                              .arg(label)
                              .arg(after)
                              .arg(field)
                              .arg(before);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

LAB_TEST_MAIN(tst_SectionGrowth)
#include "tst_sectiongrowth.moc"
