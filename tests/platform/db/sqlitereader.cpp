// Another program reading the database, for the tests of what one
// workstation's connections leave to the others:
//   sqlitereader <file> <table>
// prints the table's row count and closes, as any reader of the file does.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 1;
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open())
            return 2;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLocal8Bit(argv[2]))) || !q.next())
            return 3;
        rows = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    std::printf("%d\n", rows);
    return 0;
}
