#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace lab::ui {

// Every file dialog of the program: Qt's own dialog, never the desktop's,
// telling file types and icons by the names alone. Guessing a type from a
// file's contents opens the file, and on Linux closing any descriptor of a
// file drops every lock this process holds on it: a dialog showing the
// database's folder would let another workstation take the database for
// unused and delete the write-ahead log this one still writes into.
//
// An empty folder is the one the last file dialog showed. Each returns the
// chosen file, or an empty text when the dialog was cancelled.
QString openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
// `proposed` is the name offered, in the folder the dialog opens in (a name
// alone: in the working folder).
QString saveFileName(QWidget *parent, const QString &title, const QString &proposed, const QString &filter,
                     QFileDialog::Options options = {});

} // namespace lab::ui
