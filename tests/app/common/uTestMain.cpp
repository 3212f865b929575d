// The main of every app test executable.
#include "uTestMain.h"

#include <QLocale>
#include <QTest>
#include <memory>

#include "app/uProgram.h"

namespace nolk::test {
// The list lives in a function-local static, so NOLK_TEST_CLASS initialisers in other files can
// add to it before main, whatever order those files start in.
std::vector<std::function<QObject*()>>& TestClasses() {
    static std::vector<std::function<QObject*()>> classes;
    return classes;
}
} // namespace nolk::test

int main(int argc, char** argv) {
    nolk::TApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    int failed = 0;
    for (const auto& make : nolk::test::TestClasses()) {
        std::unique_ptr<QObject> tests(make());
        // qExec returns how many tests failed; any failure in any class makes the exit status 1.
        failed += QTest::qExec(tests.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
