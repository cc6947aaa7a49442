#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab::db {
class Recordset;
}
namespace lab::widgets {
class EditGrid;
}
namespace lab::report {
class Report;
}

namespace lab {

// Where a criteria window's period comes from.
enum class PeriodMode {
    None,        // no period boxes
    Stored,      // the shared report period, loaded on open and stored back on close
    Pickers,     // the same, chosen through two date pickers that fill the boxes
    MonthToDate, // the first of this month to today, from the clock; not stored
};

// What the boxes choose.
enum class CriteriaKind {
    Report, // a key from a look-up list, a period, switches: as the definition has them
    Visit,  // one visit: its serial typed, or found by its entry date and lab number
};

// Where the window opens.
enum class Placement {
    Centred, // in the middle of the screen, as laid out
    TopLeft, // at the work area's top left corner, sizeTwips large
};

// The look-up list: its rows, the column each item shows and the key a
// choice puts into box 0.
struct CriteriaLookup
{
    QString sql;
    QString nameColumn;
    QString keyColumn;
    QString caption;      // the key box's caption ("Cash Collections in Shift:")
    bool textKey = false; // keys are texts, not whole numbers
    // What the list shows while box 0 is empty, where an empty key means
    // every row ("All Categories"); none: an empty key is searched as 0.
    QString emptyKeyText = {};
    // Each entry shows its key after its name, "name »key"; a key typed into
    // box 0 still shows the name alone.
    bool keyInEntry = false;
};

// Box 0 as free text instead of a key from a list (a text searched for).
struct CriteriaText
{
    QString caption; // lblLabels_3
    QString text;    // what the box holds when the window opens
    QString toolTip;
};

// A switch of the window's own. One that changes the statement marks the
// criteria changed; one that only changes the layout does not.
struct CriteriaOption
{
    QString name; // the check box's object name
    QString caption;
    bool ticked = false;
    bool requery = true;
};

struct ReportCriteriaDef
{
    QString windowName; // the class name
    QString title;      // lblLabels_0
    CriteriaKind kind = CriteriaKind::Report;
    std::optional<CriteriaLookup> lookup;
    std::optional<CriteriaText> freeText; // only without a look-up
    QString showAllCaption; // empty: the window has no show-all switch
    bool showAllTicked = false;
    PeriodMode period = PeriodMode::Stored;
    QList<CriteriaOption> options;
    QString stopToolTip = QStringLiteral("Stop Report");
    bool stopMarksStale = false; // Stop also marks the criteria changed
    // The title of the box of a failure while the layout is given its rows
    // and shown.
    QString runErrorTitle = QStringLiteral("Recordset Refresh Error");
    Placement placement = Placement::Centred;
    QSize sizeTwips; // TopLeft: the window's outer size; empty: as laid out
};

// What the user chose, read from the window when the statement is built.
struct ReportCriteria
{
    QString keyText; // box 0 as typed
    // box 0 as the look-up's key: a whole number (Null when the box holds
    // anything else, so it selects no row) or the text; a visit's serial:
    // the number typed (a whole number, or a Double that no visit has)
    QVariant key;
    bool showAll = false;
    QDate from;
    QDate to;
    QHash<QString, bool> options;
};

// A statement with its values, each bound to a `?`.
struct ReportQuery
{
    QString sql;
    QVariantList params;
};

// The window a report is run from: a key from a look-up list, a period, a
// show-all switch and options of the report's own; Run reads the rows and
// shows them through the report's layout in a preview. A member gives its
// definition, the statement for the criteria and a new layout; everything
// else is the family's. Members call Form_Load() at the end of their
// constructor.
//
// A window of the Visit kind reports on one visit: box 0 takes its serial,
// and Find looks it up by the entry date in box 1 and the lab number in
// box 2, listing several in grdFoundRecords for the user to choose.
class ReportCriteriaWindow : public QWidget
{
    Q_OBJECT

public:
    ~ReportCriteriaWindow() override;

    const ReportCriteriaDef &definition() const { return m_def; }

    // The window's state: stale until a rebuild opened the rows for the
    // criteria shown, current after it; any change makes it stale again.
    bool criteriaChanged() const { return m_criteriaChanged; }
    bool reportReady() const { return m_reportReady; }
    // The rows handed to the last layout (null before the first run).
    std::shared_ptr<db::Recordset> reportRows() const { return m_rsReport; }
    ReportCriteria criteria() const;

    // Handlers, public as the windows that drive others call them.
    void cmdRunReport_Click();
    void cmdStopReport_Click();
    void cmdFind_Click();

    // Controls, under the family's names.
    QLabel *lblTitle = nullptr; // lblLabels_0
    QGroupBox *FrameCriteria = nullptr;
    QList<QLineEdit *> txtCriteria; // txtCriteria_0 .. _2; a box the window does not need is hidden
    QComboBox *CboHelp = nullptr;
    QCheckBox *ChkShowAll = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QPushButton *cmdRunReport = nullptr;
    QPushButton *cmdStopReport = nullptr;
    QPushButton *Command1 = nullptr;
    QHash<QString, QCheckBox *> options;
    // The Visit kind's.
    QPushButton *cmdFind = nullptr;
    QLabel *lblPatientName = nullptr;
    widgets::EditGrid *grdFoundRecords = nullptr; // shown once a search lists what it found

protected:
    ReportCriteriaWindow(ReportCriteriaDef def, QWidget *parent);

    void Form_Load();

    // The statement for these criteria; user values only as bound parameters.
    virtual ReportQuery reportQuery(const ReportCriteria &criteria) const = 0;
    // The rows for these criteria: by default those of reportQuery() on
    // gCnn. A member whose rows are worked out rather than read overrides it.
    virtual std::shared_ptr<db::Recordset> openRows(const ReportCriteria &criteria);
    // A layout in its design state, for one run.
    virtual std::unique_ptr<report::Report> newLayout() const = 0;
    // What the member puts into the new layout beside the rows and the date
    // captions (further captions, public members).
    virtual void fillLayout(report::Report &layout, const ReportCriteria &criteria) {}
    // Whether the rows just read may be shown. A member that refuses tells
    // the user why itself; the window stays stale, so the next Run reads
    // again. A failure is shown like a failed read.
    virtual bool acceptRows(db::Recordset &rows, const ReportCriteria &criteria) { return true; }

    void markChanged();
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildReportBoxes(QGridLayout *grid);
    void buildVisitBoxes(QGridLayout *grid);
    void placeWindow();
    void SearchReportEntry();
    void growToHoldTheList();
    void grdFoundRecords_RowChange(int row);
    void loadLookup();
    void loadPeriod();
    void CboHelp_Click(int index);
    void txtCriteria_Change(int index);
    void ChkShowAll_Click();
    void BuildReportQuery();
    void Form_Unload();
    QVariant keyOf(const QString &text) const;

    ReportCriteriaDef m_def;
    std::shared_ptr<db::Recordset> m_rsReport;
    std::unique_ptr<db::Recordset> m_rsHelp;
    std::unique_ptr<db::Recordset> m_found; // the visits the last search found
    bool m_criteriaChanged = true;
    bool m_reportReady = false;
    bool m_unloaded = false;
    bool m_placed = false;
    QString m_layoutName;
};

} // namespace lab
