#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lab::shell {

// Practice in typing ages: the user types an age text and sees how the
// system reads it in words.
class frmTellAge : public QWidget
{
    Q_OBJECT

public:
    explicit frmTellAge(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *ImgAns = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblAgeResult = nullptr;
    QPushButton *Command1 = nullptr;

    // Shows the window it is given, not modal.
    void openfrm(QWidget *objfrm);

    void ImgAns_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_examples;
};

} // namespace lab::shell
