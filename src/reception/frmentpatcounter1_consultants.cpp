// The counter's exchange of the referrers with a help file.

#include "reception/frmentpatcounter1.h"

#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/msgbox.h"
#include "reception/consultantexchange.h"
#include "reception/windowconstants.h"

#include <QApplication>

namespace lab::reception {

namespace {

const QString FailureTitle = QStringLiteral("Import Of New Consultant Code Failed");

QString realHelpFileDialog(QWidget *parent, const QString &title, const QString &filter)
{
    return ui::openFileName(parent, title, QString(), filter);
}

// The chooser is a function-local static, built on first use. It is returned by reference, so
// setHelpFileChooser can replace it in place and Labels_Click calls whichever one it holds at that
// moment.
HelpFileChooser &helpFileChooser()
{
    static HelpFileChooser chooser = realHelpFileDialog;
    return chooser;
}

// Closing the box by anything but OK counts as a refusal: the aborted text is shown and false
// comes back, and both callers then return before any consultant is written.
bool confirmed(const QString &question, const QString &aborted)
{
    if (ui::msgBox(question, ui::Style::OKCancel + ui::Style::Question, BoxTitle) == ui::Button::OK)
        return true;
    ui::msgBox(aborted, ui::Style::Exclamation, BoxTitle);
    return false;
}

// The laboratory's list replaces the help file's.
void exportToHelpFile(const QString &file)
{
    const int count = laboratoryConsultantCount(gCnn);
    if (!confirmed(QStringLiteral("New Consultant Codes= ") + QString::number(count) + LineBreak
                       + QStringLiteral("Please Confirm Exporting New Values"),
                   QStringLiteral("Consultant Codes Export Aborted By User")))
        return;
    ui::Hourglass pointer;
    const int exported = exportConsultants(gCnn, file);
    pointer.end();
    ui::msgBox(QString::number(exported) + QStringLiteral(" Consultant Codes Exported."), ui::Style::Information,
               BoxTitle);
}

// The help file's list brings new and changed referrers; the laboratory's
// others stay. Other counters see them when they are opened again.
void importFromHelpFile(const QList<HelpConsultant> &rows)
{
    // The two counts say how long each list is, not how many codes are new: 120 stored and 125 in
    // the file are shown as 120 and 125, however many of them overlap.
    if (!confirmed(QStringLiteral("Old Consultant Codes= ") + QString::number(laboratoryConsultantCount(gCnn))
                       + LineBreak + QStringLiteral("New Consultant Codes= ") + QString::number(rows.size()) + LineBreak
                       + QStringLiteral("Please Confirm Importing New Values"),
                   QStringLiteral("Consultant Codes Import Aborted By User")))
        return;
    ui::Hourglass pointer;
    const int imported = importConsultants(gCnn, rows);
    pointer.end();
    ui::msgBox(QString::number(imported) + QStringLiteral(" New Codes Added.") + LineBreak
                   + QStringLiteral("Other Updated With New Values."),
               ui::Style::Information, BoxTitle);
}

} // namespace

HelpFileChooser setHelpFileChooser(HelpFileChooser chooser)
{
    // The previous chooser is taken out before the assignment, so a caller can put it back later.
    // An empty chooser selects the real dialog, which keeps the stored one callable.
    HelpFileChooser previous = helpFileChooser();
    helpFileChooser() = chooser ? std::move(chooser) : HelpFileChooser(realHelpFileDialog);
    return previous;
}

void frmEntPatCounter1::Labels_Click(int index)
{
    // eventFilter passes on the clicks of every box's caption, so the choice of caption and the
    // manager's right are both checked here.
    if (index != BoxReferedBy || !isTrue(gIsManager))
        return;
    const QString file = helpFileChooser()(this, QStringLiteral("Select New Consultant File List"),
                                           QStringLiteral("MS Access (ConsultantHelpData) (") + ConsultantHelpFileName
                                               + QLatin1Char(')'));
    if (!file.isEmpty())
        ExchangeConsultantCodes(file);
}

void frmEntPatCounter1::ExchangeConsultantCodes(const QString &file)
{
    // An export replaces the file whatever it held, so a laboratory's first
    // help file can be made; only an import reads it.
    const QString choice = boxText(BoxReferedBy).trimmed().toUpper();
    // The referrer box holds the command, trimmed and in capitals, so " <imp> " imports too; other
    // text does nothing. The text survives the file dialog because eventFilter ignores a focus
    // lost to another window, whereas moving to another box would turn it into a number. The help
    // file is read inside the try, before the question, so an unreadable one is reported without
    // asking.
    try {
        if (choice == QStringLiteral("<EXP>"))
            exportToHelpFile(file);
        else if (choice == QStringLiteral("<IMP>"))
            importFromHelpFile(readHelpFile(file));
    } catch (const lab::Error &e) {
        ui::errorBox(e, FailureTitle, ui::Style::Critical);
    }
}

} // namespace lab::reception
