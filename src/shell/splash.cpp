#include "shell/splash.h"

#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace lab::shell {

namespace {

int px(double twips, const QWidget *w, bool horizontal = true)
{
    const QScreen *screen = ui::screenOf(w);
    return int(twips / (horizontal ? ui::twipsPerPixelX(screen) : ui::twipsPerPixelY(screen)) + 0.5);
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, double left, double top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(px(left, parent), px(top, parent, false));
    l->adjustSize();
    return l;
}

} // namespace

Splash::Splash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(6855, this), px(3450, this, false));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // The title as large as the window's width lets it be.
    const QString appName = QStringLiteral("Korvi Medical Lab Management");
    QFont title = font();
    title.setPointSize(22);
    title.setBold(true);
    while (title.pointSize() > 8 && QFontMetrics(title).horizontalAdvance(appName) > width() - 2 * px(600, this))
        title.setPointSize(title.pointSize() - 1);
    for (int i = 0; i < 2; ++i) {
        // The title twice, a little apart: a shadow under the text.
        QLabel *name = label(this, QStringLiteral("lblAppName_%1").arg(i), appName,
                             600 + 30 * (1 - i), 700 + 30 * (1 - i));
        name->setFont(title);
        name->adjustSize();
        if (i == 0) {
            QPalette shadow = name->palette();
            shadow.setColor(QPalette::WindowText, QColor(0, 0, 0));
            name->setPalette(shadow);
        }
    }
    label(this, QStringLiteral("Label1"), QStringLiteral("Load Status..."), 1800, 2355);
    label(this, QStringLiteral("Label2_0"), QStringLiteral("0%"), 1400, 2640);
    label(this, QStringLiteral("Label2_1"), QStringLiteral("100%"), 6420, 2640);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Line1_0"));
    frame->setFrameStyle(QFrame::Box);
    frame->setGeometry(px(1785, this), px(2640, this, false), px(4605, this), px(230, this, false));

    rctStatusBar = new QFrame(this);
    rctStatusBar->setObjectName(QStringLiteral("rctStatusBar"));
    rctStatusBar->setAutoFillBackground(true);
    QPalette bar = rctStatusBar->palette();
    bar.setColor(QPalette::Window, QColor(0, 200, 0));
    rctStatusBar->setPalette(bar);
    setBarWidth(15);

    // Every text whole: the window widens where the font draws wider than the
    // design allowed for.
    const int right = childrenRect().right() + px(60, this);
    if (right >= width())
        setFixedWidth(right + 1);
    ui::CenterForm(this);
}

void Splash::setBarWidth(double twips)
{
    m_barTwips = int(twips);
    rctStatusBar->setGeometry(px(1800, this), px(2655, this, false), std::max(1, px(twips, this)), px(200, this, false));
}

void Splash::setTopmost(bool topmost)
{
    const Qt::WindowFlags flags = topmost ? windowFlags() | Qt::WindowStaysOnTopHint
                                          : windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Set through the widget, the flag would hide a shown window: the shown
    // window is told directly and stays where it is.
    overrideWindowFlags(flags);
    if (QWindow *shown = windowHandle())
        shown->setFlags(flags);
    keepOnTop();
}

bool Splash::isTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void Splash::keepOnTop()
{
    // Raised again over windows shown since, where nothing keeps it above them.
    if (isTopmost() && isVisible())
        raise();
}

void Splash::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    close();
}

} // namespace lab::shell
