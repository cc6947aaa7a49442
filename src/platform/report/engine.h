#pragma once

// The layout engine behind Report::run; internal to the report library.

#include "platform/report/report.h"
#include "platform/text/currency.h"

#include <QHash>
#include <QVariant>
#include <QVector>

#include <optional>

namespace lab::report::detail {

// A band (or a whole sub-report) laid out: items from its own top left
// corner, its height, and where it must go on to a new page.
struct Chunk
{
    double height = 0;
    QVector<Item> items;
    QVector<double> breaks;
};

using Row = QVector<QVariant>;

class Engine
{
public:
    explicit Engine(Report &report, Engine *master = nullptr);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Lays the report out on pages.
    Document run(const RunOptions &options);
    // Lays a sub-report out as one strip, for its holder.
    Chunk runContinuous();

private:
    struct Sum
    {
        bool exact = true; // all values were money or whole numbers
        lab::text::Currency money;
        double number = 0;
        qint64 count = 0;
    };
    struct Measure; // a band's geometry after growth

    void start();
    void layOutRows();
    void finish();

    // Data.
    void openRows();
    std::optional<Row> nextRow(bool first);
    int columnIndex(const QString &name);
    QVariant columnValue(const Row *row, const QString &name);
    int breakLevel(const Row &before, const Row &after);

    // Summaries.
    void addToSums(const Row &row, bool page);
    void addToSum(Sum &sum, const Field *field, const Row &row);
    void sumAhead(const Section &header);
    void resetSums(SummaryScope scope, const Section *groupHeader = nullptr);
    QVariant sumValue(const Field *field) const;

    // Bands.
    void bind(Section &section, const Row *row);
    void emitBand(Section &section, const Row *row);
    Measure measure(Section &section, double width);
    template <class Spans>
    static double closeUp(const std::vector<std::unique_ptr<Control>> &controls, const Measure &m,
                          const std::vector<size_t> &order, size_t index, const Spans &spans);
    void settle(const Section &section, Measure &m, bool heightFixed) const;
    void beforePrint(Section &section, Measure &m);
    Chunk render(Section &section, const Measure &m);
    void textItem(Chunk &chunk, const TextControl &c, const QString &text, const QRectF &rect, bool wrap);
    struct Figure
    {
        QRectF rect;
        Font font;
    };
    Figure fitFigure(const Section &section, const Measure &m, size_t index, const QRectF &rect,
                     std::vector<QRectF> &placed) const;

    // Pages.
    void beginPage();
    void emitPageHeader();
    void finishPage();
    void newPage();
    double roomLeft(const Section &section) const;
    void place(Chunk chunk, double x, bool keepTogether);
    double heldHeight() const;
    void placeHeld();
    void placeDetail(Chunk chunk);
    void append(Chunk &chunk, double x, double y); // moves the chunk's items out
    double bestCut(const Chunk &chunk, double limit) const;
    void endColumns();
    void openGroup(int level);

    Report &m_report;
    Engine *m_master;
    bool m_paged = true;
    RunOptions m_options;
    Document m_doc;
    Chunk m_strip; // the continuous run's output
    Page *m_page = nullptr;
    QSizeF m_paper;
    double m_left = 0;       // the print area's left edge on the paper
    double m_y = 0;          // where the next band goes
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_pendingNewPage = false;
    bool m_pageHeaderDone = false;

    // Columns of a detail of several columns.
    bool m_inColumns = false;
    int m_column = 0;
    double m_columnsTop = 0;
    double m_columnY = 0;
    double m_columnsBottom = 0;

    std::shared_ptr<db::Recordset> m_rows;
    QHash<QString, int> m_columns; // lower-case name -> position
    QHash<QString, int> m_columnsAsAsked; // the names fields give -> position, found once
    std::optional<Row> m_current;  // the row being laid out
    std::optional<Row> m_last;     // the row laid out last
    QList<Field *> m_summaryFields;
    QHash<const Field *, Sum> m_sums;
    QHash<const Field *, Sum> m_sumsAhead; // a header's totals of the rows it heads
    QHash<const Section *, QHash<const Field *, Sum>> m_headerTotals; // as its group started

    // Groups whose header is laid out and whose footer is not yet, and the
    // row each started with, for headers repeated on a new page.
    int m_groupsOpen = 0;
    QVector<Row> m_groupRows;
    bool m_repeating = false;
    int m_rowsDone = 0;
    // Group headers laid out and waiting for the band after them, to go on
    // to the page that band starts on (keepsWithFirstDetail).
    struct Held
    {
        const Section *header;
        Chunk chunk;
    };
    QVector<Held> m_held;

    // The layout as the run found it: band heights, and how far above its
    // band's bottom each shape or line that follows the band ends.
    QHash<const Section *, int> m_designHeights;
    QHash<const Control *, int> m_bottomGaps;
};

} // namespace lab::report::detail
