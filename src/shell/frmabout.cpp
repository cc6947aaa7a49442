/*
 * Builds a small window with an icon, the version text and an OK button, and keeps at most one
 * opened through showAbout(). Closing the window deletes it, and the guarded pointer in
 * showAbout() notices this, so the next call builds a new one.
 */
#include "shell/frmabout.h"

#include "platform/ui/placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lab::shell {

QString frmAbout::versionText()
{
    return QStringLiteral("%1.%2.%3").arg(LAB_VERSION_MAJOR).arg(LAB_VERSION_MINOR).arg(LAB_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblAppInfo = new QLabel(this);
    lblAppInfo->setObjectName(QStringLiteral("lblAppInfo"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ExitButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(lblAppInfo, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(420, 160);

    ui::CenterForm(this);
    setWindowTitle(QStringLiteral("About - Korvi Medical Lab Management"));
    lblAppInfo->setText(QStringLiteral("Korvi Medical Lab Management\r\n Ver: ") + versionText());
}

frmAbout *frmAbout::showAbout()
{
    // QPointer becomes null when the window is deleted on close. A plain pointer would dangle here
    // after the first close.
    static QPointer<frmAbout> about;
    if (!about)
        about = new frmAbout;
    // show() does nothing for a window that is already visible, so raising and activating bring a
    // covered one forward.
    about->show();
    about->raise();
    about->activateWindow();
    return about;
}

} // namespace lab::shell
