/*
 * Prints a statement of tests for one customer or for each of them, with free notes typed by the
 * user. The constructor extends the criteria frame of the base class with a notes box. The
 * customer and the period go into the query, while the notes go straight from the box to the
 * layout each time it is filled. The customer look-up is the shared one, with a caption added for
 * the empty key.
 */
#include "reports/frmarcustomerstestsstatement.h"

#include "reports/arcustomersteststatement.h"
#include "reports/customertests.h"
#include "reports/shiftreports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace lab::reports {

frmARCustomersTestsSTatement::frmARCustomersTestsSTatement(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    // The boxes only mirror the pickers.
    for (int i : {1, 2}) {
        txtCriteria[i]->setEnabled(false);
        // Ten characters hold a date written as dd/mm/yyyy.
        txtCriteria[i]->setMaxLength(10);
    }
    // The cast relies on the base class having given the frame a grid layout; another kind of
    // layout there would break it.
    auto *grid = static_cast<QGridLayout *>(FrameCriteria->layout());
    // Rows count from 0, so the count is also the index of the first row below the existing ones:
    // with 3 rows, the notes go in row 3. It is taken before anything is added, so that caption
    // and box share the row.
    const int row = grid->rowCount();
    auto *caption = new QLabel(QStringLiteral("Notes:"), FrameCriteria);
    caption->setObjectName(QStringLiteral("lblNotes"));
    grid->addWidget(caption, row, 0, Qt::AlignTop);
    // The frame is the parent and deletes the box, so the member only points to it.
    txtNotes = new QPlainTextEdit(FrameCriteria);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    // Tab moves on to the next control instead of typing a tab into the notes.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setMaximumHeight(txtCriteria[0]->sizeHint().height() * 4);
    grid->addWidget(txtNotes, row, 1, 1, 2);
    // The notes change only what is printed: the rows are not read for them.
    Form_Load();
}

ReportCriteriaDef frmARCustomersTestsSTatement::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARCustomersTestsSTatement");
    def.title = QStringLiteral("Test's Statement");
    def.lookup = customerLookup();
    def.lookup->emptyKeyText = QStringLiteral("All Customers");
    def.period = PeriodMode::Pickers;
    return def;
}

ReportQuery frmARCustomersTestsSTatement::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyCustomersTests" WHERE )"), {}};
    // The typed text decides between one customer and all, but the value bound is the key. Blank
    // text keeps only keys above 0, which leaves out customer 0.
    if (criteria.keyText.trimmed().isEmpty()) {
        q.sql += QStringLiteral(R"("CustomerId" > 0 AND )");
    } else {
        q.sql += QStringLiteral(R"("CustomerId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // A customer's visits together, whatever their shifts, so each customer
    // gets one statement with one total.
    q.sql += QStringLiteral(R"( ORDER BY "CustomerId", "EntryDate", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARCustomersTestsSTatement::newLayout() const
{
    return std::make_unique<ARCustomersTestsStatement>();
}

void frmARCustomersTestsSTatement::fillLayout(report::Report &layout, const ReportCriteria &)
{
    auto &statement = static_cast<ARCustomersTestsStatement &>(layout);
    statement.showLabHeading();
    // Plain text is taken from the box at this moment, so the layout gets the notes as they stand
    // when it is filled.
    statement.setNotes(txtNotes->toPlainText());
}

} // namespace lab::reports
