#pragma once

#include "common/resultsheet.h"

#include <QList>

class QComboBox;

namespace lab::haematology {

// The RBC morphology: a written blood-film report and remarks. Two
// templates come by one key ("0", "1"); report formats the laboratory
// stored can be fetched into the sheet, and the sheet's texts stored as a
// new one (typing "<NEW>" into the list first).
class FRbcMorphology : public ResultSheet
{
    Q_OBJECT

public:
    explicit FRbcMorphology(QWidget *parent = nullptr);

    QComboBox *cboDefaultReports = nullptr;
    QPushButton *cmdGetReport = nullptr;
    QPushButton *cmdSaveAsDefault = nullptr;

    // The headings offered in an empty report, and the filled-in form of "1".
    static const QString &templateA();
    static const QString &templateB();

    void cmdGetReport_Click();
    void cmdSaveAsDefault_Click();

private:
    void loadFormats();

    struct Format
    {
        QVariant serial;
        QString report;
        QString remarks;
    };
    // The stored formats as read when the sheet opened, listed in cboDefaultReports.
    QList<Format> m_formats;
    int m_chosen = -1; // the entry chosen from the list; -1 while none is (or a text was typed)
};

} // namespace lab::haematology
