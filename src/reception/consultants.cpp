#include "reception/consultants.h"
namespace lab::reception { int addNewConsultant(db::Connection &, const QString &) { return 0; } }
