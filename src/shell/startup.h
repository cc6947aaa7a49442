#pragma once

class QString;

namespace lab::shell {

class frmMainMDI;

// Names the program before anything else runs: its folders and settings go
// by "korvilab", boxes without a title of their own say "Korvi Vemo". Every
// window's title is its caption alone, so Qt is given no display name to
// append to it.
void setUpApplication();

// Brings the program up: splash, the shared connection, the settings row,
// the main window and its login. On a failure it leaves the about window as
// the last window. Returns when start-up is over; the event loop follows.
void Main();

// The loaded main window, or null.
frmMainMDI *mainWindow();

// Shows the login window, or brings it to the front.
void showLogin(frmMainMDI *main);

// Whether the current login may open a window (checked where it starts).
bool windowAllowed(const QString &name);

// Makes the shell's own windows known to the window registry: the options
// window, the database utilities and the age-text practice window.
void registerShellWindows();

} // namespace lab::shell
