#include "common/reportcriteria.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lab {

namespace {

const QString RefreshErrorTitle = QStringLiteral("Recordset Refresh Error");

// The shared period as a box shows it: a date in the short date form, a text
// an earlier window stored as it stands.
QString periodText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return text::formatDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return text::formatDate(value.toDateTime().date());
    return value.toString();
}

QDate periodDate(const QVariant &value)
{
    return text::parseDate(periodText(value)).value_or(QDate());
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

ReportCriteriaWindow::ReportCriteriaWindow(ReportCriteriaDef def, QWidget *parent)
    : QWidget(parent)
    , m_def(std::move(def))
{
    setObjectName(m_def.windowName);
    setWindowTitle(QStringLiteral(" Report Band"));
    buildControls();
    new ui::Keyboard(this); // Enter moves on, except in boxes of several lines
}

ReportCriteriaWindow::~ReportCriteriaWindow() = default;

void ReportCriteriaWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    lblTitle = caption(QStringLiteral("lblLabels_0"), m_def.title, this);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    outer->addWidget(lblTitle);

    FrameCriteria = new QGroupBox(QStringLiteral("Criteria "), this);
    FrameCriteria->setObjectName(QStringLiteral("FrameCriteria"));
    outer->addWidget(FrameCriteria);
    auto *grid = new QGridLayout(FrameCriteria);

    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(QStringLiteral("1"), FrameCriteria);
        box->setObjectName(QStringLiteral("txtCriteria_%1").arg(i));
        txtCriteria.append(box);
    }
    const bool hasKey = m_def.lookup.has_value();
    const bool hasPeriod = m_def.period != PeriodMode::None;
    int row = 0;
    if (hasKey) {
        grid->addWidget(caption(QStringLiteral("lblLabels_3"), m_def.lookup->caption, FrameCriteria), row, 0);
        grid->addWidget(txtCriteria[0], row, 1);
        CboHelp = new QComboBox(FrameCriteria);
        CboHelp->setObjectName(QStringLiteral("CboHelp"));
        CboHelp->setEditable(true);
        CboHelp->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(CboHelp, row, 2);
        connect(CboHelp, &QComboBox::activated, this, &ReportCriteriaWindow::CboHelp_Click);
        ++row;
    } else {
        txtCriteria[0]->hide();
    }
    if (!m_def.showAllCaption.isEmpty()) {
        ChkShowAll = new QCheckBox(m_def.showAllCaption, FrameCriteria);
        ChkShowAll->setObjectName(QStringLiteral("ChkShowAll"));
        ChkShowAll->setChecked(m_def.showAllTicked);
        grid->addWidget(ChkShowAll, row++, 1, 1, 2);
        connect(ChkShowAll, &QCheckBox::clicked, this, &ReportCriteriaWindow::ChkShowAll_Click);
    }
    if (hasPeriod) {
        grid->addWidget(caption(QStringLiteral("lblLabels_1"), QStringLiteral("Date From:"), FrameCriteria), row, 0);
        grid->addWidget(txtCriteria[1], row, 1);
        grid->addWidget(caption(QStringLiteral("lblLabels_2"), QStringLiteral("To:"), FrameCriteria), row + 1, 0);
        grid->addWidget(txtCriteria[2], row + 1, 1);
        if (m_def.period == PeriodMode::Pickers) {
            DTPicker1 = new QDateEdit(FrameCriteria);
            DTPicker2 = new QDateEdit(FrameCriteria);
            int i = 1;
            for (QDateEdit *picker : {DTPicker1, DTPicker2}) {
                picker->setObjectName(QStringLiteral("DTPicker%1").arg(i));
                picker->setCalendarPopup(true);
                picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
                grid->addWidget(picker, row + i - 1, 2);
                QLineEdit *box = txtCriteria[i];
                connect(picker, &QDateEdit::dateChanged, box,
                        [box](QDate date) { box->setText(text::formatDate(date)); });
                ++i;
            }
        }
        row += 2;
    } else {
        txtCriteria[1]->hide();
        txtCriteria[2]->hide();
    }
    for (const CriteriaOption &o : m_def.options) {
        auto *box = new QCheckBox(o.caption, FrameCriteria);
        box->setObjectName(o.name);
        box->setChecked(o.ticked);
        grid->addWidget(box, row++, 1, 1, 2);
        options.insert(o.name, box);
        if (o.requery)
            connect(box, &QCheckBox::clicked, this, &ReportCriteriaWindow::markChanged);
    }
    for (int i = 0; i < 3; ++i)
        connect(txtCriteria[i], &QLineEdit::textChanged, this, [this, i] { txtCriteria_Change(i); });

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    cmdRunReport = button("cmdRunReport", QStringLiteral("&Run"), QStringLiteral("Run Report"));
    cmdStopReport = button("cmdStopReport", QStringLiteral("&Stop"), m_def.stopToolTip);
    Command1 = button("Command1", QStringLiteral("&Exit"), QStringLiteral("Exit Report Band"));
    outer->addLayout(buttons);
    connect(cmdRunReport, &QPushButton::clicked, this, &ReportCriteriaWindow::cmdRunReport_Click);
    connect(cmdStopReport, &QPushButton::clicked, this, &ReportCriteriaWindow::cmdStopReport_Click);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void ReportCriteriaWindow::Form_Load()
{
    ui::CenterForm(this);
    m_rsReport = std::make_shared<db::Recordset>();
    m_reportReady = false;
    m_criteriaChanged = true;
    if (ChkShowAll)
        ChkShowAll_Click();
    if (m_def.lookup)
        ui::trap(RefreshErrorTitle, [this] { loadLookup(); });
    loadPeriod();
    markChanged();
}

void ReportCriteriaWindow::loadLookup()
{
    m_rsHelp = std::make_unique<db::Recordset>();
    m_rsHelp->open(gCnn, m_def.lookup->sql);
    const int name = m_rsHelp->fieldIndex(m_def.lookup->nameColumn);
    const int key = m_rsHelp->fieldIndex(m_def.lookup->keyColumn);
    for (int pos = 1; pos <= m_rsHelp->recordCount(); ++pos) {
        const QVariant k = m_rsHelp->valueAt(pos, key);
        CboHelp->addItem(m_rsHelp->textAt(pos, name),
                         m_def.lookup->textKey ? QVariant(k.toString()) : QVariant(k.toLongLong()));
    }
    if (CboHelp->count() == 0)
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The look-up list has no rows"));
    CboHelp->setCurrentIndex(0);
    CboHelp_Click(0);
}

void ReportCriteriaWindow::loadPeriod()
{
    switch (m_def.period) {
    case PeriodMode::None: break;
    case PeriodMode::Stored:
        txtCriteria[1]->setText(periodText(gReportDateFrom));
        txtCriteria[2]->setText(periodText(gReportDateTo));
        break;
    case PeriodMode::Pickers:
        DTPicker1->setDate(periodDate(gReportDateFrom));
        DTPicker2->setDate(periodDate(gReportDateTo));
        txtCriteria[1]->setText(text::formatDate(DTPicker1->date()));
        txtCriteria[2]->setText(text::formatDate(DTPicker2->date()));
        break;
    case PeriodMode::MonthToDate: {
        const QDate today = QDate::currentDate();
        txtCriteria[1]->setText(text::formatDate(QDate(today.year(), today.month(), 1)));
        txtCriteria[2]->setText(text::formatDate(today));
        break;
    }
    }
}

void ReportCriteriaWindow::CboHelp_Click(int index)
{
    if (index >= 0)
        txtCriteria[0]->setText(CboHelp->itemData(index).toString());
}

QVariant ReportCriteriaWindow::keyOf(const QString &text) const
{
    if (!m_def.lookup || m_def.lookup->textKey)
        return text;
    // The key's numeric value, as the list searches it: no number reads as 0.
    const double v = text::val(text);
    return qlonglong(std::trunc(v));
}

void ReportCriteriaWindow::txtCriteria_Change(int index)
{
    markChanged();
    if (index != 0 || !CboHelp || !m_rsHelp || !m_rsHelp->isOpen())
        return;
    const QVariant wanted = keyOf(txtCriteria[0]->text());
    const int key = m_rsHelp->fieldIndex(m_def.lookup->keyColumn);
    const int name = m_rsHelp->fieldIndex(m_def.lookup->nameColumn);
    for (int pos = 1; pos <= m_rsHelp->recordCount(); ++pos) {
        const QVariant k = m_rsHelp->valueAt(pos, key);
        const bool same = m_def.lookup->textKey ? k.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0
                                                : !k.isNull() && k.toLongLong() == wanted.toLongLong();
        if (same) {
            CboHelp->setEditText(m_rsHelp->textAt(pos, name));
            return;
        }
    }
    CboHelp->setEditText(QStringLiteral("???.."));
}

void ReportCriteriaWindow::ChkShowAll_Click()
{
    const bool pick = !ChkShowAll->isChecked();
    txtCriteria[0]->setEnabled(pick);
    if (CboHelp)
        CboHelp->setEnabled(pick);
    markChanged();
}

void ReportCriteriaWindow::markChanged()
{
    m_criteriaChanged = true;
    m_reportReady = false;
}

ReportCriteria ReportCriteriaWindow::criteria() const
{
    ReportCriteria c;
    c.keyText = txtCriteria[0]->text();
    c.key = keyOf(c.keyText);
    c.showAll = ChkShowAll && ChkShowAll->isChecked();
    if (m_def.period != PeriodMode::None) {
        c.from = text::parseDate(txtCriteria[1]->text()).value_or(QDate());
        c.to = text::parseDate(txtCriteria[2]->text()).value_or(QDate());
    }
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        c.options.insert(it.key(), it.value()->isChecked());
    return c;
}

void ReportCriteriaWindow::BuildReportQuery()
{
    const bool ok = ui::trap(RefreshErrorTitle, [this] {
        auto rows = std::make_shared<db::Recordset>();
        const ReportCriteria c = criteria();
        if (m_def.period != PeriodMode::None && (!c.from.isValid() || !c.to.isValid()))
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Data type mismatch in criteria expression."));
        const ReportQuery q = reportQuery(c);
        rows->open(gCnn, q.sql, q.params);
        m_rsReport = std::move(rows);
    });
    if (ok) {
        m_criteriaChanged = false;
        m_reportReady = true;
    } else {
        markChanged();
    }
}

void ReportCriteriaWindow::cmdRunReport_Click()
{
    // The rows are read again for every run, changed criteria or not: a run
    // shows the data as they stand now.
    BuildReportQuery();
    if (!m_reportReady)
        return;
    const ReportCriteria c = criteria();
    ui::trap(RefreshErrorTitle, [&] {
        if (!m_layoutName.isEmpty())
            report::closePreview(m_layoutName);
        std::unique_ptr<report::Report> layout = newLayout();
        m_layoutName = layout->name();
        if (m_def.period != PeriodMode::None) {
            for (const auto &[name, box] : {std::pair{u"lblDateFrom", 1}, std::pair{u"lblDateTo", 2}}) {
                report::Control *control = layout->control(name);
                if (control && control->kind() == report::ControlKind::Label)
                    static_cast<report::Label *>(control)->setCaption(txtCriteria[box]->text());
            }
        }
        fillLayout(*layout, c);
        layout->dataControl().setRecordset(m_rsReport);
        report::showPreview(std::move(layout));
    });
}

void ReportCriteriaWindow::cmdStopReport_Click()
{
    if (!m_layoutName.isEmpty())
        report::stopPreview(m_layoutName);
    if (m_def.stopMarksStale)
        markChanged();
}

void ReportCriteriaWindow::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void ReportCriteriaWindow::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!m_layoutName.isEmpty())
        report::closePreview(m_layoutName);
    if (m_def.period == PeriodMode::Stored) {
        gReportDateFrom = txtCriteria[1]->text();
        gReportDateTo = txtCriteria[2]->text();
    } else if (m_def.period == PeriodMode::Pickers) {
        gReportDateFrom = DTPicker1->date();
        gReportDateTo = DTPicker2->date();
    }
}

} // namespace lab
