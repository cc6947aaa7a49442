#pragma once

#include "sheets/haematology/bloodcountsheet.h"

class QGroupBox;

namespace lab::haematology {

// The blood count: the four counts, the standard differential and three
// further differentials in a second frame, each of which chooses its own
// printed layout, remarks and the layout number, which the operator's
// last choice proposes. pHides locks counts for the codes that leave them out.
class FCbc : public BloodCountSheet
{
    Q_OBJECT
    Q_PROPERTY(QString pHides MEMBER pHides)

public:
    explicit FCbc(QWidget *parent = nullptr);

    QString pHides;

    QGroupBox *FrameOtherDLC = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *ImageDrag = nullptr;

    void done(int result) override;

protected:
    void loaded() override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLocks();
    void placeFrame(QPoint topLeft);
    void fitFrame();
    void buildFrame();

    bool m_dragging = false;
};

} // namespace lab::haematology
