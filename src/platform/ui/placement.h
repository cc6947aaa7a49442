#pragma once

class QWidget;

namespace lab::ui {

// Window placement. A window inside the main window's work area is placed by
// its frame there (the sub-window), any other window on the screen.

// Puts the window in the middle of the screen: (screen - window) / 2 on each
// axis, not limited, so a window larger than the screen gets a negative place.
void CenterForm(QWidget *frm);

// Remember and bring back where the user left a window, per user, under
// "Yrb" / "Startup" / objectName + "Top" and + "Left", in twips. Failures
// show an information box ("Form Position Saving Error", "Form Position
// Restore Error"); a failed top leaves the left alone.
void SaveFormPosition(QWidget *frm);
void RestoreFormPosition(QWidget *frm);

} // namespace lab::ui
