#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace lab::widgets {
class CommandToolbar;
class EditGrid;
}

// A small record window for the widget tests: the command toolbar, a test
// name box and a hot-key grid whose handlers behave as the windows' do. Every
// event lands in log, in the order it was raised.
class DemoWindow : public QWidget
{
    Q_OBJECT

public:
    enum Column { Key, Text, Unit, Delete };

    DemoWindow();

    // Three hot keys, the second marked for deletion.
    void fillSample();

    lab::widgets::CommandToolbar *toolbar;
    lab::widgets::EditGrid *grid;
    QLineEdit *nameBox;
    QStringList log;

private:
    void toggleDeletion(int row);
    void moveOnAfterEnter();
};
