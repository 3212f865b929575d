// Every catalogue command the window offers has a handler, unless it is listed as not built yet.
#include <QRegularExpression>
#include <QTest>

#include "app/uProgram.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

class TCommandHandlersTest : public QObject {
    Q_OBJECT
private slots:
    // Looks at what was connected, never triggers a command: some open dialogs, some only
    // flip a check mark that others read.
    void everyCommandHasAHandler() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Commands without a handler")));
        test::TTestProgram program;
        TMainFrm& main = program.Start();
        const QStringList missing = main.Commands().Unhandled();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
        for (std::string_view name : CommandsNotYetBuilt())
            QVERIFY2(FindCommand(name), name.data());
    }
};

NOLK_TEST_CLASS(TCommandHandlersTest)
#include "commands_test.moc"
