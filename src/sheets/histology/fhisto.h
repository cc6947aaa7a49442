#pragma once

#include "common/resultsheet.h"

class QCheckBox;
class QPlainTextEdit;

namespace lab::histology {

// The histopathology report: seven free texts, a line wrap that keeps every
// typed line of a long box within a set width, the code texts appended to
// the microscopy on F1, which a manager may replace from a help database.
class FHisto : public ResultSheet
{
    Q_OBJECT

public:
    explicit FHisto(QWidget *parent = nullptr);

    QCheckBox *chkAutoTextOn = nullptr;
    QLineEdit *txtMaxInputChar = nullptr; // the line width, as typed
    QLineEdit *txtKeysPressed = nullptr;  // hidden: characters before the caret on its line
    QPushButton *cmdImportHistoCodes = nullptr; // managers only

protected:
    bool boxKey(int i, QKeyEvent *event) override;
    void boxEntered(int i) override;
    void boxLeft(int i) override;

private:
    // The line wrap of a key typed into a long box; true when it took the key.
    bool wrap(QPlainTextEdit *box, QKeyEvent *event);
    void lookUpCode(QPlainTextEdit *box);
    void showCount(QPlainTextEdit *box);

    int m_restHeight = 0; // the microscopy box's height while it has no focus
};

} // namespace lab::histology
