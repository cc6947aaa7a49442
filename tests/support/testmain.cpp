/*
 * Collects the tests that register themselves during static initialisation and runs the one named
 * by the first argument, with the arguments and the application object it asks for. A missing or
 * unknown name prints the known tests and returns 2.
 */
#include "testmain.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace lab::test {

namespace {

std::map<std::string, RegisteredTest> &registry()
{
    // Registrations come from static initialisers of other sources, whose order is not fixed, so
    // the map is built on first use.
    static std::map<std::string, RegisteredTest> tests;
    return tests;
}

std::string nameOf(const char *file)
{
    return QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toStdString();
}

} // namespace

bool registerTest(const RegisteredTest &test)
{
    // emplace keeps the earlier entry; sources with the same base name in different folders clash
    // too.
    const auto [at, added] = registry().emplace(nameOf(test.file), test);
    if (!added) {
        std::fprintf(stderr, "Two tests are named %s\n", at->first.c_str());
        std::abort();
    }
    return true;
}

} // namespace lab::test

int main(int argc, char *argv[])
{
    using namespace lab::test;
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "Usage: %s <test> [QtTest options]\nTests:", argc > 0 ? argv[0] : "lab_tests");
        for (const auto &[name, test] : registry())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees itself as the program it names, in this program's folder.
    std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).path().toStdString() + "/" + found->first;
    // The name takes the program's place: {lab_tests, foo, -v2} with argc 3 becomes {<folder>/foo,
    // -v2} with count 2. The pointers lead into self, which must outlive the run.
    std::vector<char *> args{self.data()};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    char **arguments = args.data();

    const RegisteredTest &test = found->second;
    // Runs before the application object exists, for settings that its constructor reads.
    test.initMain();
    switch (test.application) {
    case TestApplication::None: return test.run(count, arguments);
    case TestApplication::Core: {
        QCoreApplication app(count, arguments);
        return test.run(count, arguments);
    }
    case TestApplication::Widgets: {
        QApplication app(count, arguments);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        return test.run(count, arguments);
    }
    }
    return 2;
}
