#pragma once

#include <QWidget>

class QLabel;

namespace lab::shell {

// The product's title and version; also the window left on the screen when
// start-up fails or the login is cancelled, so closing it ends the program.
class frmAbout : public QWidget
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Shows the one about window, bringing it to the front when it is open.
    static frmAbout *showAbout();
    static QString versionText();

    QLabel *lblAppInfo = nullptr;
};

} // namespace lab::shell
