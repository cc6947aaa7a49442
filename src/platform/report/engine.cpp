/*
 * Lays a report out band by band and gives back either a paged document or, for a sub-report, one
 * continuous strip. emitBand() takes a band through binding to a row, the format hook, measuring,
 * the before-print hook and rendering into a Chunk, whose items count from the band's own top left
 * corner; place() or placeDetail() then puts that chunk on the page, cutting it or starting a new
 * page where needed. The row loop in layOutRows() drives this, opening and closing groups as their
 * key columns change. The position m_y, the body's limits, the held group headers and the running
 * sums are shared state, so the order of these steps matters. All lengths are twips.
 */
#include "platform/report/engine.h"

#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace lab::report::detail {

using lab::text::Currency;

namespace {

// Half a twip of tolerance for comparing positions, which are sums of fractional heights. A band
// of 1000.3 in a room of 1000 still counts as fitting.
constexpr double Eps = 0.5;

// Runs its callable when the scope is left, by a return or by an exception alike, so a flag set
// beside it is put back even when a hook or a data read throws.
template <class F>
struct ScopeExit
{
    F f;
    ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

// Group keys compare as the values show, so 5 and 5.0 are one group.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two Nulls fall in one group, and a Null is kept apart from an empty text, which valueText()
    // alone might not do.
    const bool aNull = db::isNullValue(a);
    const bool bNull = db::isNullValue(b);
    if (aNull || bNull)
        return aNull == bNull;
    return db::valueText(a) == db::valueText(b);
}

double itemTop(const Item &item)
{
    // A line keeps its place in `line`, not in `rect`, and may run upwards, so the smaller end is
    // its top.
    return item.kind == Item::Kind::Line ? qMin(item.line.y1(), item.line.y2()) : item.rect.top();
}

double itemBottom(const Item &item)
{
    return item.kind == Item::Kind::Line ? qMax(item.line.y1(), item.line.y2()) : item.rect.bottom();
}

// Text, pictures and check boxes are never cut in two; lines and boxes are.
bool isSolid(const Item &item)
{
    // splitChunk() puts such an item whole on one side of a cut, and bestCut() looks for a cut
    // that passes through none of them.
    return item.kind == Item::Kind::Text || item.kind == Item::Kind::Picture || item.kind == Item::Kind::CheckBox;
}

void translate(Item &item, double dx, double dy)
{
    // An item uses either its rectangle or its line; moving both saves asking which.
    item.rect.translate(dx, dy);
    item.line.translate(dx, dy);
}

// Nothing shows: an empty text, or a box with neither border nor fill.
bool isBlank(const Item &item)
{
    // A fill shows even behind an empty text, so it is looked at before the text is.
    if (item.fill.isValid())
        return false;
    if (item.kind == Item::Kind::Text)
        return item.text.trimmed().isEmpty();
    return item.kind == Item::Kind::Box && item.lineStyle == LineStyle::Transparent;
}

bool isBlank(const Chunk &chunk)
{
    // A page break makes a chunk count as something, though it draws nothing: place() would
    // otherwise drop the chunk and the break with it. A chunk without items or breaks is blank.
    return chunk.breaks.isEmpty() && std::all_of(chunk.items.begin(), chunk.items.end(), [](const Item &i) { return isBlank(i); });
}

// Shapes and lines whose bottom keeps its distance from the band's bottom.
bool followsBand(const Control &c)
{
    return (c.kind() == ControlKind::Line || c.kind() == ControlKind::Shape)
        && static_cast<const DrawnControl &>(c).growsWithBand();
}

// An item cut in two at `y`: the part above it and the part from it down.
void cutItem(const Item &item, double y, Item &upper, Item &lower)
{
    // Both parts start as full copies, so font, colours and text are in each of them; a caller
    // that cuts a text has to shorten it itself, as clipChunk() does.
    upper = lower = item;
    if (item.kind == Item::Kind::Line) {
        // Turned to run downwards, so that the first point belongs to the upper part. A line from
        // (0, 300) to (100, 100) cut at 200 is turned round and meets the cut at (200 - 100) /
        // (300 - 100) = 0.5, at (50, 200). The division needs a line with some height: both
        // callers cut only items that reach more than Eps past the cut on either side.
        const QLineF l = item.line.y1() <= item.line.y2() ? item.line : QLineF(item.line.p2(), item.line.p1());
        const QPointF at = l.pointAt((y - l.y1()) / (l.y2() - l.y1()));
        upper.line = QLineF(l.p1(), at);
        lower.line = QLineF(at, l.p2());
    } else {
        upper.rect.setBottom(y);
        lower.rect.setTop(y);
    }
}

// Nothing of a band is drawn below its bottom: what starts below it is
// left out, and what reaches past it is cut there.
void clipChunk(Chunk &chunk)
{
    const double bottom = chunk.height;
    // Kept in place: an item is heavy to copy, and most bands keep them all.
    Item *items = chunk.items.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < chunk.items.size(); ++i) {
        Item &item = items[i];
        // A flat line lying exactly on the bottom edge starts there but does not reach past it, so
        // it stays.
        if (itemTop(item) > bottom - Eps && itemBottom(item) > bottom + Eps)
            continue;
        if (itemBottom(item) > bottom + Eps) {
            // cutItem() writes the upper part into `item` itself, so it has to read from a copy.
            const Item whole = item;
            Item below;
            cutItem(whole, bottom, item, below);
            if (item.kind == Item::Kind::Text) {
                if (item.rect.height() < item.ascent)
                    continue; // not even one line shows
                // The text already holds its lines as broken by textItem(), so the lines that no
                // longer show are dropped from the end without wrapping again.
                const int shown = linesShown(TextMetrics{item.lineHeight, item.ascent, 0}, item.rect.height());
                item.text = item.lines().mid(0, shown).join(QLatin1Char('\n'));
            }
        }
        if (kept != i)
            items[kept] = std::move(item);
        ++kept;
    }
    // Items kept were moved to the front in their old order, which is the drawing order; what is
    // left behind them is dropped here.
    chunk.items.resize(kept);
    chunk.breaks.erase(std::remove_if(chunk.breaks.begin(), chunk.breaks.end(), [&](double b) { return b > bottom + Eps; }),
                       chunk.breaks.end());
}

// Shares a chunk out between two pages. What goes into the tail is moved up by `cut`, so the tail
// again counts from its own top: with a cut at 1000, a rule from 400 to 1500 gives 400 to 1000 in
// the head and 0 to 500 in the tail.
void splitChunk(const Chunk &chunk, double cut, Chunk &head, Chunk &tail)
{
    head.height = cut;
    tail.height = chunk.height - cut;
    for (const Item &item : chunk.items) {
        const double top = itemTop(item);
        const double bottom = itemBottom(item);
        // A solid item that starts above the cut goes into the head whole, even if it reaches past
        // the cut. bestCut() avoids such cuts where it can; the case is left for items too tall
        // for a page.
        if (bottom <= cut + Eps || (isSolid(item) && top < cut - Eps)) {
            head.items << item;
        } else if (top >= cut - Eps) {
            Item moved = item;
            translate(moved, 0, -cut);
            tail.items << moved;
        } else {
            Item upper, lower;
            cutItem(item, cut, upper, lower);
            translate(lower, 0, -cut);
            head.items << upper;
            tail.items << lower;
        }
    }
    // Breaks at or above the cut are used up by it, so they do not come back in the tail and start
    // another page.
    for (double b : chunk.breaks)
        if (b > cut + Eps)
            tail.breaks << b - cut;
}

} // namespace

// What measure() finds out about one band, which beforePrint() may change and render() then draws.
// The three vectors run parallel to section.controls(), so a hook must not add or remove controls
// in between.
struct Engine::Measure
{
    double width = 0;
    double height = 0;
    // Negative when the control moves up under a field that shrank.
    std::vector<double> offsets;  // how far each control is pushed down
    std::vector<double> heights;  // each control's height after growth
    // The strip of a visible sub-report, laid out while measuring and kept so that render() need
    // not run the report a second time.
    std::vector<std::optional<Chunk>> subs;
    bool hasSubReports = false;
    bool blank = true; // nothing to draw: no visible control, no colour
};

Engine::Engine(Report &report, Engine *master)
    : m_report(report)
    , m_master(master)
{
}

Engine::~Engine() = default;

// ---------------------------------------------------------------- runs

Document Engine::run(const RunOptions &options)
{
    m_options = options;
    m_paged = true;
    m_report.m_running = true;
    m_report.m_stopRequested = false;
    // Cleared on an exception too, so the report does not stay marked as running.
    const ScopeExit running{[this] { m_report.m_running = false; }};

    const PageSettings &settings = m_report.pageSettings();
    m_paper = settings.paperTwips();
    m_left = settings.leftMargin;
    m_doc.name = m_report.name();
    m_doc.caption = m_report.caption();
    m_doc.paper = m_paper;

    // This has to come before beginPage(): it lists the summary fields whose page sums beginPage()
    // resets, and it reads the first row, which the report header is bound to.
    start();
    beginPage();
    emitBand(*m_report.ReportHeader, m_current ? &*m_current : nullptr);
    // Unless the report header ran on to another page, which has its own.
    if (!m_pageHeaderDone)
        emitPageHeader();
    layOutRows();
    finish();
    finishPage();
    m_report.ActiveReport_ReportEnd();

    // The number of pages is known only now, so "%2" stayed in the text until here, marked by
    // render(). Pages handed to pageDone earlier still carry the mark and the placeholder.
    const QString count = QString::number(m_doc.pages.size());
    for (Page &page : m_doc.pages)
        for (Item &item : page.items)
            if (item.pendingPageCount) {
                item.text.replace(QLatin1String("%2"), count);
                item.pendingPageCount = false;
            }
    m_doc.stopped = m_report.m_stopRequested;
    return m_doc;
}

Chunk Engine::runContinuous()
{
    // With paging off, place() and append() add to m_strip at m_y, no page is started, and page
    // breaks are gathered as positions in the strip for the report that holds it.
    m_paged = false;
    m_report.m_running = true;
    const ScopeExit running{[this] { m_report.m_running = false; }};
    // A sub-report has no pages of its own, so it shows the number of the page its master is on
    // when the band holding it is measured.
    m_report.m_pageNumber = m_master ? m_master->m_report.pageNumber() : 1;
    start();
    m_y = 0;
    // Its page header and footer frame the strip, as they would its one page.
    emitBand(*m_report.ReportHeader, m_current ? &*m_current : nullptr);
    emitBand(*m_report.PageHeader, m_current ? &*m_current : nullptr);
    layOutRows();
    finish();
    if (!m_report.isStopRequested())
        emitBand(*m_report.PageFooter, m_last ? &*m_last : (m_current ? &*m_current : nullptr));
    m_report.ActiveReport_ReportEnd();
    m_strip.height = m_y;
    return m_strip;
}

void Engine::start()
{
    // Taken before the ReportStart hook runs, so that settle() can tell a band a hook has lowered
    // from one designed that low. The gap is what a shape that follows its band keeps below it: in
    // a band of 600, a frame from 0 to 580 has a gap of 20.
    m_designHeights.clear();
    m_bottomGaps.clear();
    for (Section *s : m_report.sections()) {
        m_designHeights.insert(s, s->height());
        for (const auto &c : s->controls())
            m_bottomGaps.insert(c.get(), s->height() - (c->top() + c->height()));
    }
    m_report.ActiveReport_ReportStart();
    // Gathered after the hook, which may still change summaries; the rows are opened after it too,
    // since it may set the recordset.
    m_summaryFields.clear();
    for (Section *s : m_report.sections())
        for (const auto &c : s->controls())
            if (c->kind() == ControlKind::Field) {
                auto *f = static_cast<Field *>(c.get());
                if (f->summary().func != SummaryFunc::None)
                    m_summaryFields << f;
            }
    m_sums.clear();
    openRows();
    m_current = nextRow(true);
}

void Engine::layOutRows()
{
    if (!m_current)
        return;
    // Group 0 is the outermost. The first row opens all of them, from the outside in.
    const int levels = m_report.groupCount();
    m_groupRows.resize(levels);
    for (int g = 0; g < levels; ++g)
        openGroup(g);
    while (m_current && !m_report.isStopRequested()) {
        // A copy, because nextRow() replaces m_current while the footers below still need the row
        // just laid out.
        const Row row = *m_current;
        // Added before the detail is laid out, so a running total in the detail includes its own
        // row. Sums per page wait until emitBand() has placed the band.
        addToSums(row, false);
        emitBand(*m_report.Detail, &row);
        // Set after the detail is out: if that detail starts a new page, the footer of the page
        // before it is still bound to the previous row.
        m_last = row;
        m_current = nextRow(false);
        // The outermost group that ends here; 0, so all of them, when the rows run out. With two
        // groups and a change in the inner key only, the level is 1: the inner footer and the next
        // inner header are laid out, and the outer group stays open.
        const int level = m_current ? breakLevel(row, *m_current) : 0;
        // Footers go from the inside out. While footer g is laid out its group still counts as
        // open, so a page it starts repeats the headers down to g; after it the count drops, and
        // later pages leave that header out.
        for (int g = levels - 1; g >= level; --g) {
            emitBand(*m_report.group(g).footer, &row);
            m_groupsOpen = g;
        }
        if (m_current)
            for (int g = level; g < levels; ++g)
                openGroup(g);
        if (++m_rowsDone % 50 == 0 && m_options.progress)
            m_options.progress();
    }
}

void Engine::openGroup(int level)
{
    Section &header = *m_report.group(level).header;
    resetSums(SummaryScope::Group, &header);
    // Kept for newPage(), which binds a repeated header to the row that opened the group rather
    // than to the current one. The group counts as open only after its header is out, so a page
    // the header itself starts repeats just the outer ones.
    m_groupRows[level] = *m_current;
    emitBand(header, &*m_current);
    m_groupsOpen = level + 1;
}

void Engine::finish()
{
    if (!m_report.isStopRequested()) {
        // The footer shows the last row laid out. A report without rows passes null here, and
        // bound fields then get a Null value.
        const Row *row = m_last ? &*m_last : (m_current ? &*m_current : nullptr);
        emitBand(*m_report.ReportFooter, row);
    }
    placeHeld(); // headers no shown band followed
}

// ---------------------------------------------------------------- data

void Engine::openRows()
{
    m_rows = m_report.dataControl().recordset();
    m_columns.clear();
    m_columnsAsAsked.clear();
    if (!m_rows || !m_rows->isOpen())
        return;
    // Column names are looked up without regard to case. Where two names are alike in lower case,
    // the later column takes the place of the earlier.
    const auto &fields = m_rows->fields();
    for (int i = 0; i < fields.size(); ++i)
        m_columns.insert(fields[i].name.toLower(), i);
}

std::optional<Row> Engine::nextRow(bool first)
{
    // Copies the next row out of the recordset, or gives nothing at its end or when there is no
    // open recordset. The engine works on the copy, and the recordset itself stays on that row
    // until the next call, which sumAhead() relies on.
    if (!m_rows || !m_rows->isOpen())
        return std::nullopt;
    if (first) {
        m_rows->moveFirst();
    } else {
        // A sub-report given the same recordset may have read it to its end.
        if (m_rows->eof())
            return std::nullopt;
        m_rows->moveNext();
    }
    if (m_rows->eof())
        return std::nullopt;
    const int n = m_rows->fieldCount();
    Row row(n);
    for (int i = 0; i < n; ++i)
        row[i] = m_rows->value(i);
    return row;
}

int Engine::columnIndex(const QString &name)
{
    // Answers are kept under the name as it was asked for, which saves lowering it for each band.
    // A missing column is kept as well, as -1.
    const auto known = m_columnsAsAsked.constFind(name);
    if (known != m_columnsAsAsked.cend())
        return *known;
    const int i = m_columns.value(name.toLower(), -1);
    m_columnsAsAsked.insert(name, i);
    return i;
}

QVariant Engine::columnValue(const Row *row, const QString &name)
{
    // No row, an unknown column and a row too short all give an invalid QVariant instead of an
    // error.
    const int i = row ? columnIndex(name) : -1;
    return i >= 0 && i < row->size() ? row->at(i) : QVariant();
}

int Engine::breakLevel(const Row &before, const Row &after)
{
    // Looks from the outermost group inwards, because a change there also ends the groups inside
    // it, even if their own keys stay the same. The result is the number of groups when nothing
    // changed; a group without a key column does not break by itself.
    for (int g = 0; g < m_report.groupCount(); ++g) {
        const QString &key = m_report.group(g).header->dataField();
        if (!key.isEmpty() && !sameValue(columnValue(&before, key), columnValue(&after, key)))
            return g;
    }
    return m_report.groupCount();
}

// ---------------------------------------------------------------- summaries

void Engine::addToSums(const Row &row, bool page)
{
    // The sums fall into two sets added at different times: those of a report or group before the
    // detail is laid out, those of a page once it is placed.
    for (Field *f : std::as_const(m_summaryFields))
        if ((f->summary().scope == SummaryScope::Page) == page)
            addToSum(m_sums[f], f, row);
}

void Engine::addToSum(Sum &sum, const Field *f, const Row &row)
{
    const QVariant v = columnValue(&row, f->dataField());
    // A count without a column counts rows; with one it counts the rows where that column is not
    // Null.
    if (f->summary().func == SummaryFunc::Count) {
        if (f->dataField().isEmpty() || !db::isNullValue(v))
            ++sum.count;
        return;
    }
    if (db::isNullValue(v) || v.typeId() == QMetaType::Bool)
        return;
    // Money, whole numbers and texts that parse as money are added exactly; other numbers are not.
    std::optional<Currency> exact;
    if (v.metaType() == QMetaType::fromType<Currency>())
        exact = v.value<Currency>();
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        exact = Currency::fromLong(v.toLongLong());
    else if (v.typeId() == QMetaType::QString)
        exact = Currency::parse(v.toString());
    if (exact) {
        // The double total runs along from the start, so it is complete when exactness is lost.
        // After 1.50 and 2 the money is 3.50; a double of 0.1 then ends exact adding, and the
        // total shown goes on from `number` at 3.6.
        sum.number += exact->toDouble();
        if (sum.exact) {
            try {
                sum.money += *exact;
            } catch (const lab::Error &) {
                sum.exact = false; // beyond money's range: go on in double
            }
        }
    } else if (lab::text::isNumeric(v)) {
        sum.number += v.toDouble();
        sum.exact = false;
    }
}

// A header shows the total of the rows it heads, so those rows are read
// ahead of the detail: to the end of the group, or of the report for the
// report header. The recordset is left where it was.
void Engine::sumAhead(const Section &header)
{
    // A header repeated on a new page shows the totals saved when it was first bound. Reading
    // ahead now would start from the middle of the group and miss its earlier rows.
    if (m_repeating) {
        m_sumsAhead = m_headerTotals.value(&header);
        return;
    }
    m_sumsAhead.clear();
    // Page sums are left out, since the rows a page will hold are not known before they are laid
    // out.
    QList<Field *> fields;
    for (const auto &c : header.controls())
        if (c->kind() == ControlKind::Field && static_cast<Field *>(c.get())->summary().func != SummaryFunc::None
            && static_cast<Field *>(c.get())->summary().scope != SummaryScope::Page)
            fields << static_cast<Field *>(c.get());
    if (fields.isEmpty() || !m_current || !m_rows || !m_rows->isOpen() || m_rows->eof())
        return;
    int level = m_report.groupCount(); // the report header: every row
    for (int g = 0; g < m_report.groupCount(); ++g)
        if (m_report.group(g).header == &header)
            level = g;
    const Row first = *m_current;
    // The recordset stands on the current row, so the reading starts with that row and has to come
    // back to it; otherwise nextRow() would skip rows.
    const auto mark = m_rows->bookmark();
    for (;;) {
        const int n = m_rows->fieldCount();
        Row row(n);
        for (int i = 0; i < n; ++i)
            row[i] = m_rows->value(i);
        // A change in this group or in one around it ends the reading. For the header of group 1,
        // a break level of 0 or 1 stops it and 2 does not. For the report header `level` equals
        // the number of groups, so it reads to the end.
        if (level < m_report.groupCount() && breakLevel(first, row) <= level)
            break;
        for (Field *f : std::as_const(fields))
            addToSum(m_sumsAhead[f], f, row);
        m_rows->moveNext();
        if (m_rows->eof())
            break;
    }
    m_rows->setBookmark(mark);
    for (Field *f : std::as_const(fields))
        m_sumsAhead[f]; // a group of no counted row shows 0
    m_headerTotals.insert(&header, m_sumsAhead);
}

void Engine::resetSums(SummaryScope scope, const Section *groupHeader)
{
    // A group sum without a name belongs to the innermost group, so it starts again with that
    // group's header alone; a named one goes by the header's name, in any case of letters.
    const int levels = m_report.groupCount();
    const Section *innermost = levels > 0 ? m_report.group(levels - 1).header : nullptr;
    for (Field *f : std::as_const(m_summaryFields)) {
        const Summary &summary = f->summary();
        if (summary.scope != scope)
            continue;
        if (scope == SummaryScope::Group) {
            const bool named = summary.group.isEmpty() ? groupHeader == innermost
                                                       : summary.group.compare(groupHeader->name(), Qt::CaseInsensitive) == 0;
            if (!named)
                continue;
        }
        m_sums[f] = Sum();
    }
}

QVariant Engine::sumValue(const Field *field) const
{
    // A total read ahead wins over the running one. bind() empties m_sumsAhead for each band, so
    // this applies to the header being bound and not to the bands after it.
    const auto ahead = m_sumsAhead.constFind(field);
    const Sum sum = ahead != m_sumsAhead.cend() ? *ahead : m_sums.value(field);
    if (field->summary().func == SummaryFunc::Count)
        return QVariant::fromValue(sum.count);
    return sum.exact ? QVariant::fromValue(sum.money) : QVariant(sum.number);
}

// ---------------------------------------------------------------- bands

void Engine::bind(Section &section, const Row *row)
{
    m_sumsAhead.clear();
    if (section.type() == SectionType::GroupHeader || section.type() == SectionType::ReportHeader)
        sumAhead(section);
    // Only bound controls are refreshed here; what code has set on the others stays.
    for (const auto &c : section.controls()) {
        if (c->kind() == ControlKind::Picture) {
            auto *picture = static_cast<Picture *>(c.get());
            // Bytes that are no image, or no bytes at all, give a null picture, and render() then
            // draws nothing for it.
            if (!picture->dataField().isEmpty())
                picture->setPicture(QImage::fromData(columnValue(row, picture->dataField()).toByteArray()));
            continue;
        }
        if (c->kind() == ControlKind::CheckBox) {
            auto *box = static_cast<CheckBox *>(c.get());
            if (!box->dataField().isEmpty())
                box->setValue(columnValue(row, box->dataField()));
            continue;
        }
        if (c->kind() != ControlKind::Field)
            continue;
        auto *f = static_cast<Field *>(c.get());
        // The first binding found wins: summary, parameter, page text, then column. Of a page text
        // only "%1" is filled in; "%2" stays until run() knows the number of pages.
        if (f->summary().func != SummaryFunc::None)
            f->setValue(sumValue(f));
        else if (!f->parameter().isEmpty())
            f->setValue(m_report.parameter(f->parameter()));
        else if (!f->pageText().isEmpty())
            f->setText(QString(f->pageText()).replace(QLatin1String("%1"), QString::number(m_report.pageNumber())));
        else if (!f->dataField().isEmpty())
            f->setValue(columnValue(row, f->dataField()));
    }
}

void Engine::emitBand(Section &section, const Row *row)
{
    const bool isDetail = section.type() == SectionType::Detail;
    // The values are bound before the format hook, which can thus read them and override them for
    // this band.
    bind(section, row);
    // Headers waiting for the band go on the page before it.
    m_report.m_roomLeftOnPage = roomLeft(section) - heldHeight();
    section.format();
    if (!section.isVisible()) {
        // A hidden detail is not drawn, but its row still counts in the sums of the page.
        if (isDetail && row)
            addToSums(*row, true);
        return;
    }

    // Only a detail is laid out in columns. With a print width of 9000, two columns and 300
    // between them, each column is (9000 - 300) / 2 = 4350 wide.
    const int columns = isDetail ? section.columnCount() : 1;
    const double width = columns > 1
        ? (m_report.printWidth() - section.columnSpacing() * (columns - 1)) / double(columns)
        : m_report.printWidth();
    Measure m = measure(section, width);
    const bool splittable = m.hasSubReports && !section.keepTogether();
    const NewPage np = section.newPage();
    // A header kept with its first detail is not placed yet: its chunk waits in m_held until a
    // band that is not held is placed, and then goes right above that band. A strip has no pages
    // to keep things together on, and a header being repeated is already where it belongs.
    const bool held =
        m_paged && !m_repeating && section.type() == SectionType::GroupHeader && section.keepsWithFirstDetail();
    // Headers waiting for this band go where it goes.
    const double lead = held ? 0 : heldHeight();
    const double bodyHeight = m_bodyBottom - m_bodyTop;

    if (m_paged) {
        // A band of no height (an empty report footer) takes no new page.
        const bool before = (np == NewPage::Before || np == NewPage::BeforeAfter) && m_y > m_bodyTop + Eps;
        if (before || (m_pendingNewPage && m.height > Eps)) {
            m_pendingNewPage = false; // before the headers the new page repeats
            newPage();
        }
        // A band that fits on a page is not cut in two: it starts the next one.
        const double room = roomLeft(section);
        // Bands in columns are left to placeDetail(). Blank bands, bands that may be split and
        // bands too tall for a page are left to place(). The held headers count along, so they
        // move to the next page together with this band.
        if (!held && columns == 1 && !splittable && !m.blank && lead + m.height > room + Eps
            && lead + m.height <= bodyHeight + Eps && m_y > m_bodyTop + Eps)
            newPage();
    } else if ((np == NewPage::Before || np == NewPage::BeforeAfter) && m_y > Eps) {
        m_strip.breaks << m_y;
    }

    // The hook may change positions and heights in `m`, so rendering has to come after it.
    beforePrint(section, m);
    Chunk chunk = render(section, m);
    if (held) {
        m_held.append({&section, std::move(chunk)});
    } else {
        // A band that may be split keeps its headers when at least its first
        // part fits under them.
        const double below = m_bodyBottom - m_y - lead;
        // Here the headers would fit but not one part of the split band would: bestCut() finds no
        // place to cut in what is left below them. Moving on first keeps the headers from standing
        // alone at the foot of the page.
        if (lead > Eps && splittable && columns == 1 && chunk.height > below + Eps && bestCut(chunk, below) <= 0
            && lead <= bodyHeight + Eps && m_y > m_bodyTop + Eps)
            newPage();
        placeHeld();
        if (isDetail && columns > 1)
            placeDetail(std::move(chunk));
        else
            place(std::move(chunk), 0, splittable);
    }
    // Added after placing, so the row counts for the page the band ended on; the footer of a page
    // finished on the way does not include it.
    if (isDetail && row)
        addToSums(*row, true);
    section.afterPrint();

    if (np == NewPage::After || np == NewPage::BeforeAfter) {
        // The new page waits for the next band of some height, so a break after the last band
        // leaves no empty page at the end.
        if (m_paged)
            m_pendingNewPage = true;
        else
            m_strip.breaks << m_y;
    }
}

Engine::Measure Engine::measure(Section &section, double width)
{
    const auto &controls = section.controls();
    const size_t n = controls.size();
    Measure m;
    m.width = width;
    // Nothing is moved unless something above it grew or shrank.
    m.offsets.assign(n, 0.0);
    m.heights.resize(n);
    m.subs.resize(n);

    bool grew = false;
    bool shrank = false;
    m.blank = !section.backColor().isValid();
    for (size_t i = 0; i < n; ++i) {
        Control *c = controls[i].get();
        double h = c->height();
        if (c->isVisible() && c->kind() != ControlKind::PageBreak)
            m.blank = false;
        if (c->isVisible() && c->kind() == ControlKind::Field) {
            const auto *f = static_cast<Field *>(c);
            if (section.canGrow())
                h = f->grownHeight();
            // Reached by a field that did not grow, whether it had no need to or the band does not
            // allow it.
            if (h <= c->height() + Eps)
                h = f->shrunkHeight();
        } else if (c->isVisible() && c->kind() == ControlKind::SubReport) {
            if (Report *sub = static_cast<SubReport *>(c)->report()) {
                // The sub-report gets an engine of its own, with this one as its master, and runs
                // to its end here, once for each time the band is measured.
                Engine engine(*sub, this);
                m.subs[i] = engine.runContinuous();
                m.hasSubReports = true;
                // In a band that may not grow the holder keeps its designed height, and
                // clipChunk() later cuts what reaches below the band.
                if (section.canGrow())
                    h = qMax(h, m.subs[i]->height);
            }
        }
        m.heights[i] = h;
        grew = grew || h > c->height() + Eps;
        shrank = shrank || h < c->height() - Eps;
    }

    m.height = section.height();
    // With no control changed in height there is nothing to push or close up; the band's own
    // height and the shapes that follow it are still settled.
    if (!grew && !shrank) {
        settle(section, m, false);
        return m;
    }

    // What grows pushes down what stands under it (below its bottom as
    // designed, and sharing some of its width), by its own growth and by
    // what pushed it; what stands beside it stays. A page break spans the
    // band.
    auto spans = [&](const Control *above, const Control *below) {
        if (below->kind() == ControlKind::PageBreak)
            return true;
        return below->left() < above->left() + above->width() && above->left() < below->left() + below->width();
    };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorted by designed top, so whatever can push a control has its own offset worked out first.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return controls[a]->top() < controls[b]->top(); });
    std::vector<size_t> pushers;
    for (size_t i : order) {
        const Control *c = controls[i].get();
        double offset = 0;
        for (size_t j : pushers) {
            const Control *p = controls[j].get();
            // The largest push counts, not the sum of them. A field of 240 that grows to 720
            // pushes the control below it by 480; if that one grows by 240 as well, what stands
            // under both moves by 480 + 240 = 720.
            if (p->top() + p->height() <= c->top() && spans(p, c))
                offset = qMax(offset, m.offsets[j] + m.heights[j] - p->height());
        }
        // Moving up is considered only for a control that nothing pushes down.
        if (shrank && offset <= Eps)
            offset = closeUp(controls, m, order, i, spans);
        m.offsets[i] = offset;
        if (std::abs(offset + m.heights[i] - c->height()) > Eps)
            pushers.push_back(i);
    }
    // Hidden controls do not make the band taller.
    for (size_t i = 0; i < n; ++i) {
        const Control *c = controls[i].get();
        if (c->isVisible() && (m.offsets[i] > Eps || m.heights[i] > c->height() + Eps))
            m.height = qMax(m.height, c->top() + m.offsets[i] + m.heights[i]);
    }
    if (shrank && section.canShrink()) {
        // The band loses as much as its lowest content rose.
        double designed = 0, laidOut = 0;
        for (size_t i = 0; i < n; ++i) {
            const Control *c = controls[i].get();
            // Shapes that follow the band take their height from it, so they cannot decide it.
            if (!c->isVisible() || c->kind() == ControlKind::PageBreak || followsBand(*c))
                continue;
            designed = qMax(designed, double(c->top() + c->height()));
            laidOut = qMax(laidOut, c->top() + m.offsets[i] + m.heights[i]);
        }
        // The blank space at the foot is kept. With the lowest content at 500 in a band of 600,
        // now ending at 260, the band loses 240 and becomes 360 high.
        if (laidOut < designed - Eps)
            m.height = qMax(0.0, qMin(m.height, section.height() - (designed - laidOut)));
    }
    settle(section, m, false);
    return m;
}

// How far a control moves up under fields that shrank: as far as what
// stands nearest above it rose, and never over anything above it.
template <class Spans>
double Engine::closeUp(const std::vector<std::unique_ptr<Control>> &controls, const Measure &m,
                       const std::vector<size_t> &order, size_t index, const Spans &spans)
{
    const Control *c = controls[index].get();
    double nearestBottom = -1;
    double shift = 0;
    // The limit for moving up, as a negative shift: first the band's top, then the laid out bottom
    // of whatever stands above.
    double floor = -c->top();
    for (size_t j : order) {
        // Controls from here on in the order have no offset yet.
        if (j == index)
            break;
        const Control *p = controls[j].get();
        if (!p->isVisible() || p->kind() == ControlKind::PageBreak || followsBand(*p)
            || p->top() + p->height() > c->top() || !spans(p, c))
            continue;
        const double bottom = p->top() + p->height();
        const double moved = m.offsets[j] + m.heights[j] - p->height();
        // The control follows the neighbour whose designed bottom is nearest. Of several that end
        // at the same height, the one that rose least decides.
        if (bottom > nearestBottom + Eps) {
            nearestBottom = bottom;
            shift = moved;
        } else if (bottom > nearestBottom - Eps) {
            shift = qMax(shift, moved);
        }
        floor = qMax(floor, p->top() + m.offsets[j] + m.heights[j] - c->top());
    }
    // With nothing above it the control stays. Otherwise it keeps its designed distance: under an
    // emptied field from 0 to 240, a control at 300 has a shift of -240 and a floor of -300, so it
    // moves up by 240 to 60.
    return nearestBottom < 0 ? 0 : qMin(0.0, qMax(shift, floor));
}

// The band's final height: it takes in every control shown, unless a hook
// set it lower than designed (then what lies below is cut off); shapes and
// lines that follow the band keep their designed distance from its bottom.
void Engine::settle(const Section &section, Measure &m, bool heightFixed) const
{
    const auto &controls = section.controls();
    // Measured against the height recorded before the ReportStart hook; a band without a record
    // counts as not lowered.
    const bool lowered = section.height() < m_designHeights.value(&section, section.height());
    if (!heightFixed && !lowered && section.canGrow())
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control *c = controls[i].get();
            // A shape that follows the band counts with its designed height, because its laid out
            // height is worked out below from the band's.
            if (c->isVisible() && c->kind() != ControlKind::PageBreak)
                m.height = qMax(m.height, c->top() + m.offsets[i] + (followsBand(*c) ? c->height() : m.heights[i]));
        }
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control *c = controls[i].get();
        if (followsBand(*c)) {
            // If a band designed 600 high ends up 900 high, a frame at top 0 with a gap of 20
            // reaches to 880. It does not become shorter than designed.
            const double bottom = m.height - m_bottomGaps.value(c, 0);
            m.heights[i] = qMax(double(c->height()), bottom - (c->top() + m.offsets[i]));
        }
    }
}

// BeforePrint sees the band as laid out: its controls where growth put
// them and the band at its final height. What the hook moves or resizes
// there is laid out as the hook left it, and stays so for later bands.
void Engine::beforePrint(Section &section, Measure &m)
{
    const auto &controls = section.controls();
    const size_t n = controls.size();
    // `design` is what gets put back after the hook; `grown` is what the hook sees, in whole
    // twips, and tells afterwards whether it touched the control.
    std::vector<QRect> design(n), grown(n);
    auto place = [](const Control *c) { return QRect(c->left(), c->top(), c->width(), c->height()); };
    auto setPlace = [](Control *c, const QRect &r) { c->setGeometry(r.x(), r.y(), r.width(), r.height()); };
    for (size_t i = 0; i < n; ++i) {
        Control *c = controls[i].get();
        design[i] = place(c);
        grown[i] = QRect(c->left(), qRound(c->top() + m.offsets[i]), c->width(), qRound(m.heights[i]));
        setPlace(c, grown[i]);
    }
    const int designHeight = section.height();
    const int grownHeight = qRound(m.height);
    section.setHeight(grownHeight);

    section.beforePrint();

    for (size_t i = 0; i < n; ++i) {
        Control *c = controls[i].get();
        // An untouched control gets its designed place back, so the next band starts from it,
        // while `m` keeps the unrounded offset and height.
        if (place(c) == grown[i]) {
            setPlace(c, design[i]);
        } else {
            // The control's own top now includes the growth, so adding the old offset again would
            // move it twice.
            m.offsets[i] = 0;
            m.heights[i] = c->height();
        }
    }
    // A height the hook set is taken as it is, even if controls reach below it, and stays on the
    // section. Otherwise the designed height is put back, so growth does not add up from band to
    // band.
    const bool heightSet = section.height() != grownHeight;
    if (heightSet)
        m.height = section.height();
    else
        section.setHeight(designHeight);
    settle(section, m, heightSet);
}

// A figure is never wrapped nor cut off. Where its text does not fit its
// box, the box widens into free room on its line, away from the side the
// figure is aligned to; where that room is not enough, the font steps down
// until it fits. On that side the figure keeps a blank clear of whatever
// stands there (the side of a frame round it included), so that a caption
// never runs into it; the side it is aligned to stays where it was drawn.
// `placed` is where each control of the band stands, figures fitted so far
// included; filled when first needed.
Engine::Figure Engine::fitFigure(const Section &section, const Measure &m, size_t index, const QRectF &rect,
                                 std::vector<QRectF> &placed) const
{
    const auto &controls = section.controls();
    const auto &f = static_cast<const Field &>(*controls[index]);
    const QString &text = f.text();
    const Font &font = f.font();
    const TextAlign align = f.alignment();
    const double gap = blankWidth(font);
    // A centred figure needs a blank on both sides, the others on one. A text that fits with that
    // already is drawn as designed.
    const int sides = align == TextAlign::Center ? 2 : 1;
    if (fitsOnOneLine(text, font, rect.width() - sides * gap))
        return {rect, font};

    if (placed.empty()) {
        placed.resize(controls.size());
        for (size_t j = 0; j < controls.size(); ++j) {
            const Control *c = controls[j].get();
            placed[j] = QRectF(c->left(), c->top() + m.offsets[j], c->width(), m.heights[j]);
        }
    }
    // The room on each side: to the band's edge, or to the nearest thing on
    // the figure's line.
    double leftEdge = qMin(0.0, rect.left());
    double rightEdge = qMax(m.width, rect.right());
    bool leftTaken = false, rightTaken = false;
    // A limit only moves inwards, so the nearest neighbour counts whatever order the controls come
    // in.
    auto takeLeft = [&](double x) {
        if (x > leftEdge) {
            leftEdge = x;
            leftTaken = true;
        }
    };
    auto takeRight = [&](double x) {
        if (x < rightEdge) {
            rightEdge = x;
            rightTaken = true;
        }
    };
    for (size_t j = 0; j < controls.size(); ++j) {
        const Control *c = controls[j].get();
        // A line across the band is no neighbour; a rule down it is.
        if (j == index || !c->isVisible() || c->kind() == ControlKind::PageBreak
            || (c->kind() == ControlKind::Line && c->height() == 0))
            continue;
        const QRectF &r = placed[j];
        // Only what shares some height with the figure's box is on its line; touching edges do not
        // count.
        if (r.top() >= rect.bottom() - Eps || r.bottom() <= rect.top() + Eps)
            continue;
        // A shape that spans the whole width of the box is a frame round it, so its two sides are
        // the limits.
        if (c->kind() == ControlKind::Shape && r.left() <= rect.left() + Eps && r.right() >= rect.right() - Eps) {
            takeLeft(r.left());
            takeRight(r.right());
        } else if (r.right() <= rect.left() + Eps) {
            takeLeft(r.right());
        } else if (r.left() >= rect.right() - Eps) {
            takeRight(r.left());
        } else if (r.left() < rect.left()) {
            // Reaching into the figure's box: the room ends where it does.
            takeLeft(r.right() < rect.right() ? r.right() : rect.left());
        } else if (r.right() > rect.right()) {
            // Where the other control also passes the far side of the box, the limit is the box's
            // own edge, so the box does not widen that way.
            takeRight(r.left() > rect.left() ? r.left() : rect.right());
        }
    }
    // The blank is kept clear of a neighbour, not of the bare edge of the band.
    const double leftGap = leftTaken ? gap : 0;
    const double rightGap = rightTaken ? gap : 0;
    const double need = advanceOf(text, font);
    double reach = 0; // the widest the box may become
    double room = 0;  // what the text may take of it
    switch (align) {
    case TextAlign::Right:
        // A right-aligned box from 2000 to 3000 with a caption ending at 1200 and a blank of 60
        // may reach 1800 and leave the text 1740. A text of 1500 then gets a box 1560 wide, from
        // 1440 to 3000.
        reach = rect.right() - leftEdge;
        room = reach - leftGap;
        break;
    case TextAlign::Left:
        reach = rightEdge - rect.left();
        room = reach - rightGap;
        break;
    case TextAlign::Center:
        // Twice the narrower side, so the box widens evenly and the figure stays centred where it
        // was drawn.
        reach = 2 * qMin(rect.center().x() - leftEdge, rightEdge - rect.center().x());
        room = 2 * qMin(rect.center().x() - leftEdge - leftGap, rightEdge - rect.center().x() - rightGap);
        break;
    }
    Figure fitted{rect, font};
    const double width = qMax(rect.width(), qMin(reach, need + leftGap + rightGap));
    if (align == TextAlign::Right)
        fitted.rect.setLeft(rect.right() - width);
    else if (align == TextAlign::Left)
        fitted.rect.setRight(rect.left() + width);
    else
        fitted.rect = QRectF(rect.center().x() - width / 2, rect.top(), width, rect.height());
    if (need > room + Eps) {
        constexpr double Step = 0.5, Smallest = 1;
        // Sizes go in half steps. A font of 10 whose text needs 2000 in a room of 1740 starts at
        // 8.7 rounded down, which is 8.5.
        double size = qMax(Smallest, std::floor(font.size * qMax(0.0, room) / need / Step) * Step);
        fitted.font.size = size;
        // Text does not shrink quite in step with its font size, so it is measured again and
        // stepped down further until it fits or reaches the smallest size.
        while (size - Step >= Smallest && advanceOf(text, fitted.font) > room + Eps)
            fitted.font.size = size -= Step;
    }
    // Figures fitted later in this band see the widened box and do not claim the same room.
    placed[index] = fitted.rect;
    return fitted;
}

void Engine::textItem(Chunk &chunk, const TextControl &c, const QString &text, const QRectF &rect, bool wrap)
{
    Item item;
    item.kind = Item::Kind::Text;
    item.report = m_report.name();
    item.name = c.name();
    item.rect = rect;
    item.font = c.font();
    item.color = c.foreColor();
    item.fill = c.backColor();
    item.align = c.alignment();
    const TextMetrics metrics = metricsOf(c.font());
    QStringList lines = breakText(text, c.font(), rect.width(), wrap);
    // Lines that do not show in the height are left out of the item, so its text is what can be
    // seen.
    const int shown = linesShown(metrics, rect.height());
    if (lines.size() > shown)
        lines = lines.mid(0, shown);
    item.text = lines.join(QLatin1Char('\n'));
    item.lineHeight = metrics.lineHeight;
    item.ascent = metrics.ascent;
    chunk.items << std::move(item);
}

Chunk Engine::render(Section &section, const Measure &m)
{
    Chunk chunk;
    chunk.height = m.height;
    // Added first, so the band's colour lies under its controls.
    if (section.backColor().isValid()) {
        Item back;
        back.kind = Item::Kind::Box;
        back.report = m_report.name();
        back.name = section.name();
        back.rect = QRectF(0, 0, m.width, m.height);
        back.fill = section.backColor();
        back.lineStyle = LineStyle::Transparent;
        chunk.items << std::move(back);
    }
    const auto &controls = section.controls();
    chunk.items.reserve(qsizetype(controls.size()) + 1);
    std::vector<QRectF> placed;
    for (size_t i = 0; i < controls.size(); ++i) {
        Control *c = controls[i].get();
        const double top = c->top() + m.offsets[i];
        const double h = m.heights[i];
        // A page break goes by its enabled state; whether it is visible makes no difference.
        if (c->kind() == ControlKind::PageBreak) {
            if (static_cast<PageBreak *>(c)->isEnabled())
                chunk.breaks << top;
            continue;
        }
        if (!c->isVisible())
            continue;
        const QRectF rect(c->left(), top, c->width(), h);
        switch (c->kind()) {
        case ControlKind::Label: {
            auto *label = static_cast<Label *>(c);
            textItem(chunk, *label, label->caption(), rect, label->wordWrap());
            break;
        }
        case ControlKind::Field: {
            auto *f = static_cast<Field *>(c);
            if (f->holdsNumber()) {
                // Drawn in the font it fits in, on the baseline of its own.
                const Figure figure = fitFigure(section, m, i, rect, placed);
                textItem(chunk, *f, f->text(), figure.rect, false);
                chunk.items.last().font = figure.font;
            } else {
                textItem(chunk, *f, f->text(), rect, f->wordWrap());
            }
            chunk.items.last().pendingPageCount = f->pageText().contains(QLatin1String("%2"));
            break;
        }
        case ControlKind::CheckBox: {
            auto *box = static_cast<CheckBox *>(c);
            Item item;
            item.kind = Item::Kind::CheckBox;
            item.report = m_report.name();
            item.name = c->name();
            item.rect = rect;
            item.text = box->caption();
            item.font = box->font();
            item.color = box->foreColor();
            item.fill = box->backColor();
            item.checked = box->isChecked();
            chunk.items << std::move(item);
            break;
        }
        case ControlKind::Line: {
            auto *line = static_cast<Line *>(c);
            Item item;
            item.kind = Item::Kind::Line;
            item.report = m_report.name();
            item.name = c->name();
            // Only the lower end takes the growth, whichever way the line was drawn: a line from 0
            // to 300 in a height grown to 500 ends at 500.
            double y1 = line->y1() + m.offsets[i];
            double y2 = line->y2() + m.offsets[i];
            (y2 >= y1 ? y2 : y1) += h - c->height();
            item.line = QLineF(line->x1(), y1, line->x2(), y2);
            item.color = line->lineColor();
            item.lineStyle = line->lineStyle();
            item.lineWidth = line->lineWeight() * 15;
            chunk.items << std::move(item);
            break;
        }
        case ControlKind::Shape: {
            auto *shape = static_cast<Shape *>(c);
            Item item;
            item.kind = Item::Kind::Box;
            item.report = m_report.name();
            item.name = c->name();
            item.rect = rect;
            item.shape = shape->shape();
            item.radius = shape->radius();
            item.fill = shape->backColor();
            item.color = shape->lineColor();
            item.lineStyle = shape->lineStyle();
            item.lineWidth = shape->lineWeight() * 15;
            chunk.items << std::move(item);
            break;
        }
        case ControlKind::Picture: {
            auto *picture = static_cast<Picture *>(c);
            if (picture->picture().isNull())
                break;
            Item item;
            item.kind = Item::Kind::Picture;
            item.report = m_report.name();
            item.name = c->name();
            item.rect = rect;
            item.image = picture->picture();
            item.sizeMode = picture->sizeMode();
            chunk.items << std::move(item);
            break;
        }
        case ControlKind::SubReport:
            if (const auto &sub = m.subs[i]) {
                // The strip's items count from the sub-report's top left corner, so they are
                // copied and moved to where the holder stands. Its page breaks come along and
                // break the band that holds it.
                for (Item item : sub->items) {
                    translate(item, c->left(), top);
                    chunk.items << std::move(item);
                }
                for (double b : sub->breaks)
                    chunk.breaks << top + b;
            }
            break;
        case ControlKind::PageBreak:
            break;
        }
    }
    // place() acts on the first break it finds inside the chunk, so they have to be in order from
    // the top.
    std::sort(chunk.breaks.begin(), chunk.breaks.end());
    clipChunk(chunk);
    return chunk;
}

// ---------------------------------------------------------------- pages

void Engine::beginPage()
{
    Page page;
    page.number = int(m_doc.pages.size()) + 1;
    m_doc.pages.append(page);
    m_page = &m_doc.pages.last();
    m_report.m_pageNumber = page.number;
    const PageSettings &settings = m_report.pageSettings();
    m_y = settings.topMargin;
    // The top margin for now; emitPageHeader() moves it below the page header.
    m_bodyTop = m_y;
    const Section *footer = m_report.PageFooter;
    // The footer's height is kept free before its hooks have run for this page, so it is the
    // height the section has at this moment.
    m_bodyBottom = m_paper.height() - settings.bottomMargin - (footer->isVisible() ? footer->height() : 0);
    m_inColumns = false;
    m_pageHeaderDone = false;
    resetSums(SummaryScope::Page);
}

void Engine::emitPageHeader()
{
    m_pageHeaderDone = true;
    Section &s = *m_report.PageHeader;
    bind(s, m_current ? &*m_current : (m_last ? &*m_last : nullptr));
    s.format();
    if (s.isVisible()) {
        Measure m = measure(s, m_report.printWidth());
        beforePrint(s, m);
        Chunk chunk = render(s, m);
        // Appended directly instead of through place(), so a page header cannot start another
        // page.
        append(chunk, 0, m_y);
        m_y += chunk.height;
        s.afterPrint();
    }
    // From here on "m_y above m_bodyTop" means that the page already holds part of the body. The
    // tests that decide on a new page depend on it, since on a fresh page they must not ask for
    // another.
    m_bodyTop = m_y;
}

void Engine::finishPage()
{
    Section &s = *m_report.PageFooter;
    // Bound to the last finished row, while the page header takes the row to come.
    bind(s, m_last ? &*m_last : (m_current ? &*m_current : nullptr));
    s.format();
    if (s.isVisible()) {
        Measure m = measure(s, m_report.printWidth());
        beforePrint(s, m);
        Chunk chunk = render(s, m);
        // Set by its final height upwards from the bottom margin, so its foot stays in place if it
        // grows.
        append(chunk, 0, m_paper.height() - m_report.pageSettings().bottomMargin - chunk.height);
        s.afterPrint();
    }
    if (m_options.pageDone)
        m_options.pageDone(m_doc.pages.last());
    if (m_options.progress)
        m_options.progress();
}

void Engine::newPage()
{
    finishPage();
    beginPage();
    emitPageHeader();
    // Not again for a page the repeated headers themselves run on to.
    if (m_repeating)
        return;
    // While this is set, emitBand() does not hold these headers back and sumAhead() uses their
    // saved totals.
    m_repeating = true;
    const ScopeExit repeated{[this] { m_repeating = false; }};
    for (int g = 0; g < m_groupsOpen; ++g) {
        Section &header = *m_report.group(g).header;
        // A header still waiting in m_held will be placed on this page anyway; repeating it would
        // show it twice.
        const bool waiting =
            std::any_of(m_held.cbegin(), m_held.cend(), [&](const Held &h) { return h.header == &header; });
        if (header.repeatsOnNewPage() && !waiting)
            emitBand(header, &m_groupRows[g]);
    }
}

double Engine::heldHeight() const
{
    double height = 0;
    for (const Held &h : m_held)
        height += h.chunk.height;
    return height;
}

void Engine::placeHeld()
{
    while (!m_held.isEmpty()) {
        // Taken off the list before it is placed: place() may start a page whose repeated headers
        // come back here, and they must not find it again.
        Chunk chunk = std::move(m_held.front().chunk);
        m_held.removeFirst();
        place(std::move(chunk), 0, false);
    }
}

// Down to the page footer from where the band goes: the foot of the
// current column for a detail of several columns.
double Engine::roomLeft(const Section &section) const
{
    // A strip has no foot, so whatever compares with the room left finds that it fits.
    if (!m_paged)
        return std::numeric_limits<double>::infinity();
    const bool inColumns = m_inColumns && section.type() == SectionType::Detail && section.columnCount() > 1;
    return m_bodyBottom - (inColumns ? m_columnY : m_y);
}

void Engine::append(Chunk &chunk, double x, double y)
{
    if (!m_paged) {
        // The items are moved out, so after this call only the chunk's height may still be used. A
        // strip takes no left margin, as the master adds its own; on a page the breaks are
        // dropped, since place() has already acted on them.
        for (Item &item : chunk.items) {
            translate(item, x, y);
            m_strip.items << std::move(item);
        }
        for (double b : chunk.breaks)
            m_strip.breaks << y + b;
        return;
    }
    Page &page = m_doc.pages.last();
    for (Item &item : chunk.items) {
        translate(item, m_left + x, y);
        page.items << std::move(item);
    }
}

double Engine::bestCut(const Chunk &chunk, double limit) const
{
    // Moves the cut up to the top of a solid item it would go through, and looks again, as the
    // higher cut may go through another. With a limit of 1000, a text from 900 to 1100 moves it to
    // 900, and a picture from 700 to 950 then to 700. The answer is -1 when the cut ends up at the
    // top.
    double cut = limit;
    bool moved = true;
    while (moved && cut > Eps) {
        moved = false;
        for (const Item &item : chunk.items)
            if (isSolid(item) && item.rect.top() < cut - Eps && item.rect.bottom() > cut + Eps) {
                cut = item.rect.top();
                moved = true;
            }
    }
    return cut > Eps ? cut : -1;
}

void Engine::place(Chunk chunk, double x, bool splittable)
{
    // Any band placed this way ends a run of columns; m_y already stands below the longest of
    // them.
    m_inColumns = false;
    if (!m_paged) {
        append(chunk, x, m_y);
        m_y += chunk.height;
        return;
    }
    // Each turn places the chunk, starts a page and tries again, or cuts off what fits and goes on
    // with the rest.
    for (;;) {
        const double room = m_bodyBottom - m_y;
        double forced = -1;
        // Breaks at the very top or foot of the chunk would cut off nothing and are passed over.
        for (double b : chunk.breaks)
            if (b > Eps && b < chunk.height - Eps) {
                forced = b;
                break;
            }
        if (forced < 0 && chunk.height <= room + Eps) {
            append(chunk, x, m_y);
            m_y += chunk.height;
            return;
        }
        // Blank space needs no page of its own: it ends at the page's foot.
        if (isBlank(chunk)) {
            m_y = m_bodyBottom;
            return;
        }
        const bool fitsOnEmptyPage = chunk.height <= m_bodyBottom - m_bodyTop + Eps;
        if (forced < 0 && !splittable && fitsOnEmptyPage && m_y > m_bodyTop + Eps) {
            newPage();
            continue;
        }
        // A page break that is within reach decides the cut; if it lies beyond the room, the chunk
        // is first cut where the page ends.
        double cut = forced >= 0 && forced <= room + Eps ? forced : bestCut(chunk, room);
        if (cut <= 0) {
            // Tried once more with a whole page. The test for a fresh page keeps this from
            // starting pages without end when the chunk cannot be cut there either.
            if (m_y > m_bodyTop + Eps) {
                newPage();
                continue;
            }
            // Nothing fits even on an empty page: cut through.
            cut = room;
            // With no body height at all no cut would get any further, so the chunk is drawn as it
            // is.
            if (cut <= Eps) {
                append(chunk, x, m_y);
                m_y += chunk.height;
                return;
            }
        }
        Chunk head, tail;
        splitChunk(chunk, cut, head, tail);
        append(head, x, m_y);
        m_y += cut;
        // A remainder of blank space ends at the page's foot.
        if (isBlank(tail)) {
            // With the page full, the next band with something to show starts a new one.
            m_y = m_bodyBottom;
            return;
        }
        newPage();
        chunk = std::move(tail);
    }
}

void Engine::placeDetail(Chunk chunk)
{
    const Section &detail = *m_report.Detail;
    const int columns = detail.columnCount();
    const double spacing = detail.columnSpacing();
    const double width = (m_report.printWidth() - spacing * (columns - 1)) / double(columns);
    const double h = chunk.height;
    // m_columnsTop is where the columns begin, m_columnY the next free place in the current one,
    // and m_columnsBottom the lowest point any of them has reached.
    auto startColumns = [this] {
        m_inColumns = true;
        m_column = 0;
        m_columnsTop = m_columnY = m_columnsBottom = m_y;
    };
    if (!m_inColumns)
        startColumns();

    if (detail.columnDirection() == ColumnDirection::AcrossDown) {
        // The first band of a row goes below the tallest band of the row before, and decides for
        // the row whether it starts a new page.
        if (m_column == 0) {
            m_columnsTop = m_columnsBottom;
            if (m_paged && m_columnsTop + h > m_bodyBottom + Eps && m_columnsTop > m_bodyTop + Eps) {
                newPage();
                startColumns();
            }
        }
        // With columns 4350 wide and 300 apart, column 1 starts at 4650.
        append(chunk, m_column * (width + spacing), m_columnsTop);
        m_columnsBottom = qMax(m_columnsBottom, m_columnsTop + h);
        m_column = (m_column + 1) % columns;
    } else {
        if (m_paged && m_columnY + h > m_bodyBottom + Eps) {
            // Goes on to the next column only if this one holds something. From the last column it
            // starts a new page, unless the band already stands at the top of the body, where
            // another page would give no more room.
            if (m_columnY > m_columnsTop + Eps && m_column + 1 < columns) {
                ++m_column;
                m_columnY = m_columnsTop;
            } else if (m_columnY > m_bodyTop + Eps) {
                newPage();
                startColumns();
            }
        }
        append(chunk, m_column * (width + spacing), m_columnY);
        m_columnY += h;
        m_columnsBottom = qMax(m_columnsBottom, m_columnY);
    }
    // Whatever follows the details goes below the longest column.
    m_y = m_columnsBottom;
}

} // namespace lab::report::detail
