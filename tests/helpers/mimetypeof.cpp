// The MIME type a desktop program built on Qt gives each file named on the command line,
// for the file-type tests: the database is the one the environment's XDG_DATA_HOME and
// XDG_DATA_DIRS name, read afresh by this process. Prints one line per file: the type by
// name and contents, then the type by name alone.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QMimeDatabase db;
    QTextStream out(stdout);
    for (const QString &file : app.arguments().mid(1))
        out << db.mimeTypeForFile(file).name() << ' '
            << db.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name() << '\n';
    return 0;
}
