#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace lab::stock {

// Posts the stock movements not posted yet into the item register, after
// asking, with the run's progress in the caption and the bar. Stop ends a
// run before it is committed: then nothing is posted.
class frmStkPost : public QWidget
{
    Q_OBJECT

public:
    explicit frmStkPost(QWidget *parent = nullptr);

    QPushButton *cmdPost = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *Command1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void cmdPost_Click();
    void cmdStop_Click();
    void Command1_Click();

private:
    bool showProgress(int done, int total);

    bool m_running = false;
    bool m_stopAsked = false;
};

} // namespace lab::stock
