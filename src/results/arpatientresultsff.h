#pragma once

#include "results/patientresults.h"

namespace lab::results {

// The patient's result report, with the laboratory's name and address at
// the top, the patient block and a status box for a discounted visit.
class ARPatientResultsFF : public PatientResultsLayout
{
public:
    ARPatientResultsFF();

protected:
    void startRules() override;
    void reportFooterRules() override;

private:
    void PageHeader_Format();
    void discountStatus();
};

// Prints the visit's report on the default printer without a dialog, or
// shows its preview.
void sendFixFormatResults(qint32 entrySerial, bool print);

} // namespace lab::results
