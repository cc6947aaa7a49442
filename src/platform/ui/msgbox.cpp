/*
 * Describes a message or input box as a BoxRequest, then shows it with Qt or hands it to a
 * replaceable answerer. msgBox and inputBox both build the request first and then look at
 * currentAnswerer: an empty function means the real modal dialog, a set one supplies the answer
 * without any window. errorBox and trap end in msgBox, so they follow the same path. The answerer
 * and the program title are shared by the whole process. BoxGuard swaps the answerer for its own
 * lifetime, so nested guards must end in reverse order of creation.
 */
#include "platform/ui/msgbox.h"

#include "platform/text/error.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QHash>
#include <QInputDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QScreen>

namespace lab::ui {

namespace {

// Returned by reference because setBoxAnswerer exchanges the value in place. As a function-local
// static it is built on the first call, so even code running during static initialization finds it
// constructed.
BoxAnswerer &currentAnswerer()
{
    static BoxAnswerer answerer;
    return answerer;
}

QString &currentProgramTitle()
{
    static QString title;
    return title;
}

QString shownTitle(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// The icon number sits in bits 4 to 6: YesNo + Question is 4 + 32 = 36, and 36 >> 4 = 2 gives
// Question. The values 0 and 5 to 7 show no icon.
Icon iconOf(int style)
{
    switch ((style >> 4) & 0x7) {
    case 1: return Icon::Critical;
    case 2: return Icon::Question;
    case 3: return Icon::Exclamation;
    case 4: return Icon::Information;
    default: return Icon::None;
    }
}

// The button set is the low four bits, so an icon or default added to the style does not disturb
// it: 4 + 32 + 256 = 292, and 292 & 0xF = 4 is YesNo. Unlisted values give a lone OK; the list is
// never empty, which describeBox relies on when it calls first().
QList<Button> buttonsOf(int style)
{
    switch (style & 0xF) {
    case Style::OKCancel: return {Button::OK, Button::Cancel};
    case Style::AbortRetryIgnore: return {Button::Abort, Button::Retry, Button::Ignore};
    case Style::YesNoCancel: return {Button::Yes, Button::No, Button::Cancel};
    case Style::YesNo: return {Button::Yes, Button::No};
    case Style::RetryCancel: return {Button::Retry, Button::Cancel};
    default: return {Button::OK};
    }
}

// Escape answers Cancel, or No on a Yes/No box, or OK on a lone OK; an
// Abort/Retry/Ignore box waits for a choice.
std::optional<Button> escapeOf(const QList<Button> &buttons)
{
    if (buttons.contains(Button::Cancel))
        return Button::Cancel;
    if (buttons.contains(Button::No))
        return Button::No;
    if (buttons == QList<Button>{Button::OK})
        return Button::OK;
    return std::nullopt;
}

// With a dialog already modal the box must belong to it, not to the window beneath. The result is
// null when the application has no active window.
QWidget *boxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Our texts break lines with CR LF; the label wants LF alone.
QString displayText(const QString &text)
{
    QString shown = text;
    return shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Button button)
{
    switch (button) {
    case Button::OK: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Ignore: return QMessageBox::Ignore;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Finds the answer by the clicked widget rather than by the result of exec(), because the Abort
// button is added by text and has no standard button code to compare.
Button showMessageBox(const BoxRequest &request)
{
    QMessageBox box(boxParent());
    box.setWindowTitle(request.title);
    // Without this Qt guesses the format, and a message containing something like markup could be
    // rendered instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));
    box.setIcon(qtIcon(request.icon));
    QHash<const QAbstractButton *, Button> pressed;
    for (Button button : request.buttons) {
        // Qt would make a lone Abort the Escape button; here it must be chosen.
        QPushButton *shown = button == Button::Abort
            ? box.addButton(QMessageBox::tr("Abort"), QMessageBox::ActionRole)
            : box.addButton(qtButton(button));
        pressed.insert(shown, button);
        if (button == request.defaultButton)
            box.setDefaultButton(shown);
        // An empty optional equals no button, so an Abort/Retry/Ignore box gets no escape button
        // here.
        if (request.escapeButton == button)
            box.setEscapeButton(shown);
    }
    // A short text would leave the title cut off in a narrow frame.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // The multiplication comes first so that integer division keeps the extra fifth: a title
        // 200 pixels wide gives 200 * 6 / 5 + 120 = 360.
        const int titleWidth = box.fontMetrics().horizontalAdvance(request.title) * 6 / 5 + 120;
        // The spacer goes into a new last row across all columns, where it forces the width but
        // has no height of its own. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    // If no known button was clicked, the answer is the escape button, or the default button where
    // there is none.
    return pressed.value(box.clickedButton(), request.escapeButton.value_or(request.defaultButton));
}

// Cancel gives a null string, and accepting an empty line gives an empty one, so a caller that
// tests isEmpty() cannot tell the two apart.
QString showInputBox(const BoxRequest &request)
{
    QWidget *parent = boxParent();
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(displayText(request.text));
    dialog.setTextValue(request.defaultText);
    if (request.positionTwips) {
        const QScreen *screen = screenOf(parent);
        const QPoint pixels(qRound(request.positionTwips->x() / twipsPerPixelX(screen)),
                            qRound(request.positionTwips->y() / twipsPerPixelY(screen)));
        // The position counts from the screen's own corner, while move() wants desktop
        // coordinates. At 15 twips per pixel, 1500 twips on a screen starting at x = 1920 give 100
        // + 1920 = 2020.
        dialog.move((screen ? screen->geometry().topLeft() : QPoint()) + pixels);
    }
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace

void setProgramTitle(const QString &title)
{
    currentProgramTitle() = title;
}

// The fallback is looked up on each call, so an application name set later still takes effect, and
// setting an empty program title returns to it.
QString programTitle()
{
    const QString &title = currentProgramTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

BoxRequest describeBox(const QString &text, int style, const QString &title)
{
    BoxRequest request;
    request.kind = BoxKind::Message;
    request.text = text;
    request.title = shownTitle(title);
    request.style = style;
    request.icon = iconOf(style);
    request.buttons = buttonsOf(style);
    // Bits 8 to 11 hold the default's index: YesNoCancel + DefaultButton2 is 259, 259 >> 8 = 1,
    // hence No. An index past the end, such as DefaultButton3 on a lone OK, falls back to the
    // first button.
    const int defaultIndex = (style >> 8) & 0xF;
    request.defaultButton = request.buttons.value(defaultIndex, request.buttons.first());
    request.escapeButton = escapeOf(request.buttons);
    return request;
}

Button msgBox(const QString &text, int style, const QString &title)
{
    const BoxRequest request = describeBox(text, style, title);
    if (!currentAnswerer())
        return showMessageBox(request);
    const Button answer = currentAnswerer()(request).button;
    // A text answer carries Button::OK, so giving one to a Yes/No box also ends the program here.
    // qFatal is no exception, so trap cannot turn it into an error box.
    if (!request.buttons.contains(answer))
        qFatal("A box was answered with a button it does not show: %d", int(answer));
    return answer;
}

QString errorText(const Error &error)
{
    // The number as signed text: a blank stands in the sign's place.
    const int number = error.number();
    return error.description() + QLatin1String("\r\nError No:   ")
        + (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number);
}

Button errorBox(const Error &error, const QString &title, int style)
{
    return msgBox(errorText(error), style, title);
}

// Only Error is caught; any other exception passes through to the caller. What the step did before
// it threw is not undone, and the button pressed in the error box does not affect the result.
bool trap(const QString &title, const std::function<void()> &step, int style)
{
    try {
        step();
        return true;
    } catch (const Error &e) {
        errorBox(e, title, style);
        return false;
    }
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 std::optional<QPoint> positionTwips)
{
    BoxRequest request;
    request.kind = BoxKind::Input;
    request.text = prompt;
    request.title = shownTitle(title);
    request.buttons = {Button::OK, Button::Cancel};
    request.defaultButton = Button::OK;
    request.escapeButton = Button::Cancel;
    request.defaultText = defaultText;
    request.positionTwips = positionTwips;
    if (!currentAnswerer())
        return showInputBox(request);
    // Unlike msgBox, only Cancel is told apart here. An answer of OK without text gives an empty
    // text, not the default one.
    const BoxAnswer answer = currentAnswerer()(request);
    return answer.button == Button::Cancel ? QString() : answer.text;
}

// Passing an empty function brings the real dialogs back.
BoxAnswerer setBoxAnswerer(BoxAnswerer answerer)
{
    return std::exchange(currentAnswerer(), std::move(answerer));
}

// The lambda owns the list and is mutable because each box takes one answer off the front,
// whatever its kind. Message and input boxes therefore draw on one common sequence.
BoxGuard::BoxGuard(QList<BoxAnswer> answers)
    : BoxGuard(BoxAnswerer([answers = std::move(answers)](const BoxRequest &request) mutable {
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (request.kind == BoxKind::Input)
            return BoxAnswer(request.defaultText);
        return BoxAnswer(request.defaultButton);
    }))
{
}

BoxGuard::BoxGuard(BoxAnswerer answerer)
{
    // The lambda captures this, so the guard must stay at its address while installed. The request
    // is recorded before the answerer runs, and so is kept even if the answerer throws.
    m_previous = setBoxAnswerer([this, answerer = std::move(answerer)](const BoxRequest &request) {
        m_requests.append(request);
        return answerer(request);
    });
}

BoxGuard::~BoxGuard()
{
    setBoxAnswerer(std::move(m_previous));
}

} // namespace lab::ui
