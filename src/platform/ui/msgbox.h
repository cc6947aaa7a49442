#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace lab {
class Error;
}

namespace lab::ui {

// Box styles: one button set, plus one icon, plus which button is the
// default, added together as the windows write them (Style::YesNo + Style::Question).
namespace Style {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace Style

// The button pressed, with the numbers the windows compare against.
enum class Button { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Icon { None, Critical, Question, Exclamation, Information };

enum class BoxKind { Message, Input };

// Everything a box shows, handed to an answerer in place of a person.
struct BoxRequest
{
    BoxKind kind = BoxKind::Message;
    QString text;                 // the message, or the input box's prompt
    QString title;                // as shown: the application's title when none was given
    int style = 0;
    Icon icon = Icon::None;
    QList<Button> buttons;        // in the order shown
    Button defaultButton = Button::OK;
    std::optional<Button> escapeButton; // none: Escape does nothing
    QString defaultText;          // input boxes
    std::optional<QPoint> positionTwips; // input boxes: top left from the screen's top left
};

// An answer: the button pressed; for an input box OK with the text typed
// (Cancel gives an empty text).
struct BoxAnswer
{
    BoxAnswer(Button pressed = Button::OK) : button(pressed) {}
    BoxAnswer(QString typed) : text(std::move(typed)) {}
    BoxAnswer(const char *typed) : text(QString::fromUtf8(typed)) {}

    Button button = Button::OK;
    QString text;
};

using BoxAnswerer = std::function<BoxAnswer(const BoxRequest &)>;

// The title of a box given none. The program keeps its own: Qt's application
// display name would also be appended to every window's title.
void setProgramTitle(const QString &title);
QString programTitle();

// What a message box of this style shows.
BoxRequest describeBox(const QString &text, int style, const QString &title = {});

// A message box. Without an answerer it is the real modal box.
Button msgBox(const QString &text, int style = Style::OKOnly, const QString &title = {});

// The error box of a failed step: description, CR LF, "Error No:   " and the
// number, titled with the step's name.
QString errorText(const lab::Error &error);
Button errorBox(const lab::Error &error, const QString &title, int style = Style::Critical);

// Runs a handler's step under its error trap: a failure shows the error box
// titled with the step's name, and the step is abandoned. False when it failed.
bool trap(const QString &title, const std::function<void()> &step, int style = Style::Critical);

// An input box; Cancel gives an empty text.
QString inputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                 std::optional<QPoint> positionTwips = std::nullopt);

// Lets a program answer every box (tests). Returns the answerer replaced.
BoxAnswerer setBoxAnswerer(BoxAnswerer answerer);

// Answers boxes while it lives and records what they showed; the answerer
// it replaced comes back when it goes.
class BoxGuard
{
public:
    // Answers in this order; when they run out, each box gets its default
    // button and each input box its default text.
    explicit BoxGuard(QList<BoxAnswer> answers = {});
    explicit BoxGuard(BoxAnswerer answerer);
    ~BoxGuard();

    BoxGuard(const BoxGuard &) = delete;
    BoxGuard &operator=(const BoxGuard &) = delete;

    const QList<BoxRequest> &requests() const { return m_requests; }

private:
    QList<BoxRequest> m_requests;
    BoxAnswerer m_previous;
};

} // namespace lab::ui
