#pragma once
#include <QString>
namespace lab::db { class Connection; }
namespace lab::reception { int addNewConsultant(db::Connection &, const QString &typedName); }
