#pragma once

#include "common/resultsheet.h"
#include "platform/text/currency.h"

namespace lab::serology {

// The ELISA marker sheet: the run's cut-off and the patient's value give
// the conclusion; the remarks take a one-key grey-zone text.
class FHBsAg : public ResultSheet
{
    Q_OBJECT

public:
    explicit FHBsAg(QWidget *parent = nullptr);

    enum { Cutoff, Patient, Conclusion, Remarks };
    static const QString &greyZoneRemark();

protected:
    struct Reading
    {
        text::Currency cutoff;
        text::Currency patient;
    };

    FHBsAg(SheetDescription description, QWidget *parent);
    void boxChanged(int i) override;
    // The cut-off and the patient's value as the conclusion compares them,
    // each rounded to four decimals; nullopt where one is beyond the range.
    std::optional<Reading> reading() const;
    // The conclusion of the values the boxes hold now: empty without a
    // cut-off, "Err?" beyond the range; nullopt leaves it as it is.
    virtual std::optional<QString> conclusion() const;
};

// The quantitative ELISA sheet: its kit's cut-off of 8 is offered in the
// cut-off box, and the conclusion compares the patient's value with the
// cut-off the box holds, the one the report prints: Reactive from the
// cut-off up. "-" puts the blank marker "<H>" into a value, and the
// conclusion may be typed.
class FHBsAg1 : public FHBsAg
{
    Q_OBJECT

public:
    explicit FHBsAg1(QWidget *parent = nullptr);

    static constexpr int FixedCutoff = 8;

    static bool isMarker(const QString &text) { return text == u"<H>" || text == u"-786"; }

protected:
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    std::optional<QString> conclusion() const override;
};

} // namespace lab::serology
