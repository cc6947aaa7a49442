/*
 * Prints one stored result row as a report whose controls and behaviour come from a data table.
 * The constructor builds the bands and ties labels to fields, and the start of the run loads the
 * row. At Format the rules run in listed order, hiding rows, moving controls and resizing the
 * band; at BeforePrint captions follow the fields that grew, then the postponed steps run. Each
 * rule works on the same live controls, so it sees the visibility, tops, heights and texts that
 * the rules before it left.
 */
#include "common/printedsection.h"

#include "common/globals.h"
#include "common/printedsections.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/textlayout.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

const QString remarksField = QStringLiteral("txtRemarks");
const QString remarksCaption = QStringLiteral("lblRemarks");

QString rowText(const report::Field &field, Read read)
{
    // Read::Value formats with an empty output format, so a test on it does not depend on the
    // format the layout prints the field with.
    return read == Read::Text ? field.text() : report::Field::formatValue(field.value(), QString());
}

bool applies(const RowNames &rows, const SectionRow &row)
{
    // Names are compared by their characters, not by pointer, so separate literals match. A name
    // that no row carries is passed over without an error.
    return rows.empty()
           || std::any_of(rows.begin(), rows.end(), [&](const char *name) { return qstrcmp(name, row.field) == 0; });
}

// Runs `step` on each row the rule applies to, top row first, with its
// index and value field.
template <class Step>
void forRows(PrintedSection &s, const RowNames &rows, Step step)
{
    const auto &all = s.layout().rows;
    for (size_t i = 0; i < all.size(); ++i)
        if (applies(rows, all[i]))
            step(i, all[i], *s.field(QString::fromLatin1(all[i].field)));
}

double firstLineOf(const report::TextControl &c)
{
    // A control lower than one line of its font counts with its own height.
    return qMin(double(c.height()), report::metricsOf(c.font()).lineHeight);
}

// A label stands on a field's first line when the middle of its own first line does.
bool onFirstLine(const report::Label &label, const report::Field &field)
{
    const double middle = label.top() + firstLineOf(label) / 2;
    // The lower edge is exclusive, so of two fields stacked line on line only one matches. With
    // first lines of 240, a label at 100 has its middle at 220: it stands on a field at 0, not on
    // one at 240.
    return middle >= field.top() && middle < field.top() + firstLineOf(field);
}

int gapBetween(const report::Control &a, const report::Control &b)
{
    // Only the side on which the controls are apart gives a positive distance: one from 0 to 100
    // and one starting at 150 give 50. Controls that overlap or touch give 0.
    return qMax(0, qMax(b.left() - (a.left() + a.width()), a.left() - (b.left() + b.width())));
}

} // namespace

PrintedSection::PrintedSection(const SectionLayout &layout, qint32 detailSerial)
    : Report(QString::fromLatin1(layout.name))
    , m_layout(layout)
    , m_detailSerial(detailSerial)
{
    Detail->setHeight(layout.detailHeight);
    for (const report::ControlDef &def : layout.controls)
        Detail->add(def);
    ReportHeader->setHeight(layout.headingHeight);
    for (const report::ControlDef &def : layout.headings)
        ReportHeader->add(def);
    // Runs once all controls exist and before any rule has moved or hidden one, so labels are
    // matched by their design positions.
    tieCaptions();
    Detail->onFormat([this] {
        // The rules queue their BeforePrint steps afresh at each Format; without this, steps of an
        // earlier run would run again.
        m_beforePrint.clear();
        for (const SectionRule &rule : m_layout.rules)
            rule(*this);
        // Whatever captions the rules left, none prints cut.
        fitCaptions()(*this);
        // Taken after the rules, so that a move made by closing up a row is not mistaken for
        // growth.
        for (Caption &c : m_captions) {
            c.labelTop = c.label->top();
            c.fieldTop = c.field->top();
        }
    });
    Detail->onBeforePrint([this] {
        captionsFollowFields();
        for (const SectionRule &step : m_beforePrint)
            step(*this);
    });
}

void PrintedSection::tieCaptions()
{
    const auto tie = [this](report::Label *label, report::Field *field) {
        // The first tie wins, which makes the order of the passes below matter: listed rows, then
        // the remarks, then the nearest field for whatever labels are left.
        if (!fieldOf(*label))
            m_captions.push_back({label, field});
    };
    for (const SectionRow &row : m_layout.rows)
        for (const char *name : row.labels)
            tie(label(QString::fromLatin1(name)), field(QString::fromLatin1(row.field)));
    report::Control *caption = control(remarksCaption);
    report::Control *remarks = control(remarksField);
    // A section without remarks skips this tie. The kinds are checked because the casts below do
    // not check them.
    if (caption && remarks && caption->kind() == report::ControlKind::Label
        && remarks->kind() == report::ControlKind::Field)
        tie(static_cast<report::Label *>(caption), static_cast<report::Field *>(remarks));

    for (const auto &c : Detail->controls()) {
        if (c->kind() != report::ControlKind::Label)
            continue;
        auto *label = static_cast<report::Label *>(c.get());
        report::Field *nearest = nullptr;
        for (const auto &f : Detail->controls()) {
            if (f->kind() != report::ControlKind::Field || !f->isVisible())
                continue;
            auto *field = static_cast<report::Field *>(f.get());
            // The comparison is strict, so of two fields equally near the one earlier in the band
            // keeps the label.
            if (onFirstLine(*label, *field) && (!nearest || gapBetween(*label, *field) < gapBetween(*label, *nearest)))
                nearest = field;
        }
        if (nearest)
            tie(label, nearest);
    }
}

report::Field *PrintedSection::fieldOf(const report::Label &label) const
{
    for (const Caption &c : m_captions)
        if (c.label == &label)
            return c.field;
    return nullptr;
}

// Growth moved the fields; each caption goes as far as its field went.
void PrintedSection::captionsFollowFields()
{
    // A field at 500 after Format and at 740 after growth takes its caption from 510 to 750.
    // Working from the stored tops, a second call would give the same place.
    for (const Caption &c : m_captions)
        c.label->setTop(c.labelTop + c.field->top() - c.fieldTop);
}

void PrintedSection::ActiveReport_ReportStart()
{
    auto row = std::make_shared<db::Recordset>();
    // The table name cannot be a bound parameter, so it is quoted as an identifier; the serial is
    // bound.
    row->open(gCnn,
              QStringLiteral(R"(SELECT * FROM %1 WHERE "DetailSerial" = ?)")
                  .arg(db::quoteIdentifier(QString::fromLatin1(m_layout.table))),
              {m_detailSerial});
    // A test whose result was never saved prints nothing at all.
    if (row->recordCount() == 0)
        for (report::Section *band : {ReportHeader, PageHeader, PageFooter, ReportFooter})
            band->setVisible(false);
    // The report takes over the recordset here, so the count has to be read before this move
    // empties `row`.
    dataControl().setRecordset(std::move(row));
}

QList<report::Control *> PrintedSection::controlsOf(const SectionRow &row) const
{
    QList<report::Control *> controls{field(QString::fromLatin1(row.field))};
    for (const char *name : row.labels)
        controls << label(QString::fromLatin1(name));
    return controls;
}

void PrintedSection::hideRow(const SectionRow &row)
{
    for (report::Control *c : controlsOf(row))
        c->setVisible(false);
}

void PrintedSection::moveUpAfter(size_t row, int pitch)
{
    // Hidden rows move too, and moves add up: a row below two closed ones goes up by both pitches.
    for (size_t i = row + 1; i < m_layout.rows.size(); ++i)
        for (report::Control *c : controlsOf(m_layout.rows[i]))
            c->setTop(c->top() - pitch);
    moveRemarksUp(pitch);
}

void PrintedSection::moveRemarksUp(int pitch)
{
    for (const QString &name : {remarksCaption, remarksField})
        if (report::Control *c = control(name))
            c->setTop(c->top() - pitch);
    // The remarks are optional, but a name listed here must exist. A missing one raises the error
    // after the rows, the remarks and any earlier names have already moved.
    for (const char *name : m_layout.under) {
        report::Control *c = control(QString::fromLatin1(name));
        if (!c)
            throw Error(ErrorCode::ItemNotFound, QStringLiteral("The section has no control ") + QString::fromLatin1(name));
        c->setTop(c->top() - pitch);
    }
}

void registerSection(const SectionLayout &layout)
{
    // The lambda holds the layout by reference and builds a new section at each call, which the
    // caller then owns.
    PrintedSections::instance().registerSection(QString::fromLatin1(layout.name), [&layout](qint32 detailSerial) {
        return std::make_unique<PrintedSection>(layout, detailSerial);
    });
}

bool isZero(QStringView text)
{
    return text::val(text) == 0;
}

bool isZeroToFourDecimals(QStringView text)
{
    return text::valMoney(text).isZero();
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

SectionRule hideRows(RowTest test, Read read, RowNames rows)
{
    // The choices are copied into the rule, since it runs long after this call has returned.
    return [=](PrintedSection &s) {
        forRows(s, rows, [&](size_t, const SectionRow &row, const report::Field &field) {
            if (test(rowText(field, read)))
                s.hideRow(row);
        });
    };
}

SectionRule blankMarkers(Read read, RowNames rows)
{
    return [=](PrintedSection &s) {
        forRows(s, rows, [&](size_t, const SectionRow &row, report::Field &field) {
            const QString value = rowText(field, read);
            // The match is exact: "<h>" or a marker with blanks around it prints as an ordinary
            // value.
            if (value != u"<H>" && value != u"-786")
                return;
            // The zero rule may have hidden the labels: a marker shows them.
            for (report::Control *c : s.controlsOf(row))
                c->setVisible(c != &field);
        });
    };
}

SectionRule redNegatives(Read read, RowNames rows)
{
    return [=](PrintedSection &s) {
        forRows(s, rows, [&](size_t, const SectionRow &, report::Field &field) {
            const bool negative = text::val(rowText(field, read)) < 0;
            // Both colours are set in either case, so a field turned red for one value goes back
            // to black on white for the next.
            field.setForeColor(negative ? QColor(Qt::white) : QColor(Qt::black));
            field.setBackColor(negative ? QColor(Qt::red) : QColor(Qt::white));
        });
    };
}

SectionRule closeUpRows(RowTest test, Read read, CloseUp form, RowNames rows, RowHidden hidden)
{
    return [=](PrintedSection &s) {
        forRows(s, rows, [&](size_t index, const SectionRow &row, const report::Field &field) {
            // For three rows 300 apart in a band of 900, with pitch controls 300 high and the
            // first two rows closed, the third goes from 600 to 300 and then to 0, and the band
            // ends at 300.
            if (!test(rowText(field, read)))
                return;
            if (hidden == RowHidden::Whole)
                s.hideRow(row);
            else
                for (const char *name : row.labels)
                    s.label(QString::fromLatin1(name))->setVisible(false);
            // The pitch control may belong to the row just hidden; only its height is used, and
            // hiding leaves that unchanged.
            const int pitch = s.control(QString::fromLatin1(row.pitch))->height();
            if (form == CloseUp::RemarksOnly) {
                s.moveRemarksUp(pitch);
                return;
            }
            s.moveUpAfter(index, pitch);
            s.Detail->setHeight(s.Detail->height() - pitch);
        });
    };
}

SectionRule beforePrint(SectionRule step)
{
    // Format only queues the step. It is passed as a copy, so the rule still has it to queue at
    // the next Format.
    return [step = std::move(step)](PrintedSection &s) { s.atBeforePrint(step); };
}

SectionRule captionOfEmpty(const char *field, const char *caption, ShrinkBand shrink)
{
    // Both names are kept as pointers, not copied, so they must live as long as the rule, as
    // string literals do.
    return [=](PrintedSection &s) {
        if (!s.field(QString::fromLatin1(field))->text().isEmpty())
            return;
        report::Label *label = s.label(QString::fromLatin1(caption));
        label->setVisible(false);
        if (shrink == ShrinkBand::Yes)
            s.Detail->setHeight(s.Detail->height() - label->height());
    };
}

namespace {

// Where a caption's fill of dashes or dots before its closing colon starts
// ("Colour------:", or a leader "-----:"); -1 when it has none.
qsizetype fillStart(const QString &caption)
{
    qsizetype end = caption.size();
    if (end < 3 || caption[end - 1] != u':')
        return -1;
    const QChar fill = caption[end - 2];
    if (fill != u'-' && fill != u'.')
        return -1;
    qsizetype start = end - 2;
    while (start > 0 && caption[start - 1] == fill)
        --start;
    // At least two fill characters are needed, so the hyphen in "A-:" is left as part of the
    // caption. In "Colour------:" the colon is at 12 and the fill starts at 6, which gives 6.
    return end - 1 - start >= 2 ? start : -1;
}

} // namespace

SectionRule fitCaptions()
{
    return [](PrintedSection &s) {
        for (const auto &control : s.Detail->controls()) {
            if (control->kind() != report::ControlKind::Label)
                continue;
            auto *label = static_cast<report::Label *>(control.get());
            QString caption = label->caption();
            while (caption.endsWith(u' ')) // a blank at a line's end takes no room
                caption.chop(1);
            // A label with room for several lines can wrap its caption, so the width of the whole
            // text says nothing about what it would lose.
            if (caption.contains(u'\n') || caption.contains(u'\r')
                || report::linesShown(report::metricsOf(label->font()), label->height()) > 1)
                continue;
            // Measures the caption as it stands at each call, so the loop below sees it shrink.
            // Rounding up keeps a fraction of a unit from cutting the last character.
            const auto width = [&] { return int(std::ceil(report::advanceOf(caption, label->font()))); };
            // A fill gives up its first characters, so its colon stays where the label ends.
            if (const qsizetype fill = fillStart(caption); fill >= 0 && width() > label->width()) {
                // Each removal brings the next fill character to the same index, and the colon
                // there ends the loop. If the caption is still too wide with its fill gone, the
                // label widens below.
                while (caption[fill] != u':' && width() > label->width())
                    caption.remove(fill, 1);
                label->setCaption(caption);
            }
            const int more = width() - label->width();
            if (more <= 0)
                continue;
            // The left edge moves before the width grows: a right-aligned label keeps its right
            // edge, and a centred one short by 30 moves left 15 and gains the other 15 on the
            // right.
            if (label->alignment() == report::TextAlign::Right)
                label->setLeft(label->left() - more);
            else if (label->alignment() == report::TextAlign::Center)
                label->setLeft(label->left() - more / 2);
            label->setWidth(width());
        }
    };
}

SectionRule remarksRule(RemarksMarker marker, RemarksSpace space)
{
    return [=](PrintedSection &s) {
        report::Field *remarks = s.field(remarksField);
        report::Label *caption = s.label(remarksCaption);
        if (remarks->text().isEmpty()) {
            caption->setVisible(false);
            if (space == RemarksSpace::Closed)
                s.Detail->setHeight(s.Detail->height() - caption->height());
        }
        // The empty test above has already run, so remarks of just "<H>" end up empty without
        // shrinking the band, even with RemarksSpace::Closed.
        if (marker == RemarksMarker::HeldMarker && remarks->text().left(3).compare(u"<H>", Qt::CaseInsensitive) == 0) {
            remarks->setText(remarks->text().mid(3));
            caption->setVisible(false);
        }
    };
}

} // namespace lab
