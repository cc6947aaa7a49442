#pragma once

#include "common/resultsheet.h"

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
    FHBsAg(SheetDescription description, QWidget *parent);
    void boxChanged(int i) override;
    // The conclusion of the values the boxes hold now; nullopt leaves it as it is.
    virtual std::optional<QString> conclusion() const;
};

// The quantitative ELISA sheet: the conclusion compares the patient's value
// with a fixed cut-off of 8, "-" puts the blank marker "<H>" into a value,
// and the conclusion may be typed.
class FHBsAg1 : public FHBsAg
{
    Q_OBJECT

public:
    explicit FHBsAg1(QWidget *parent = nullptr);

    static bool isMarker(const QString &text) { return text == u"<H>" || text == u"-786"; }

protected:
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    std::optional<QString> conclusion() const override;
};

} // namespace lab::serology
