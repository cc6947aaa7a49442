#pragma once

#include <QWidget>

class QFrame;

namespace lab::shell {

// Shown on top of everything while the program starts, with a bar that
// start-up grows; a click anywhere removes it.
class Splash : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FullBarTwips = 4575;

    explicit Splash(QWidget *parent = nullptr);

    // Width of the progress bar, in twips.
    void setBarWidth(double twips);
    int barWidthTwips() const { return m_barTwips; }
    void setTopmost(bool topmost);
    bool isTopmost() const;
    // Brings a topmost splash back above windows shown after it.
    void keepOnTop();

    QFrame *rctStatusBar = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_barTwips = 15;
};

} // namespace lab::shell
