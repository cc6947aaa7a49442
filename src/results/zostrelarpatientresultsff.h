#pragma once

#include "results/patientresults.h"

#include <QRect>

namespace lab::results {

// A second layout of the patient's result report: the particulars in two
// lines inside one box whose shape, line, top and width follow the
// installation's result-head box settings, each category framed by lines
// when blnShowBoxLines is set, and no discount status.
class zostrelARPatientResultsFF : public PatientResultsLayout
{
public:
    zostrelARPatientResultsFF();

protected:
    void startRules() override;
    void groupHeaderRules(bool enlarged) override;
    void detailRules() override;

private:
    void PageHeader_Format();
    void PageHeader_BeforePrint();
    void Detail_BeforePrint();
    void placeBox();

    // Where the page header's box and referrer line were designed, so that
    // every page places them afresh.
    QRect m_box;
    int m_referrerTop = 0;
    int m_printTimeTop = 0;
};

} // namespace lab::results
