#pragma once

#include <QApplication>

namespace lab::ui {

// The hourglass for the length of a step. end() puts the normal pointer
// back early, before a notice or an error box is shown.
class Hourglass
{
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { end(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

    void end()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace lab::ui
