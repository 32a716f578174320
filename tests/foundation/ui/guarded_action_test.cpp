#include "velmora_foundation/ui/guarded_action.h"
#include "velmora_foundation/ui/notice.h"

#include <QLocale>
#include <QWidget>
#include <QtTest>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

using namespace velmora;

namespace {

// Lets a test decide when the task fails.
class Trigger : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

QStringList& warnings()
{
    static QStringList logged;
    return logged;
}

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings() << text;
}

QCoro::Task<> failOn(Trigger* trigger)
{
    co_await qCoro(trigger, &Trigger::fired);
    throw std::runtime_error("no code");
}

// Deletes the view that started it at once, as a screen rebuilt on what an action changes before
// its first pause does, then fails.
QCoro::Task<> dropViewThenFailOn(std::unique_ptr<QWidget>* view, Trigger* trigger)
{
    view->reset();
    co_await qCoro(trigger, &Trigger::fired);
    throw std::runtime_error("no code");
}

} // namespace

// A fault of a click or of the task it starts stays inside: logged under the area's tag and shown
// in the window, in the interface language; the program goes on.
class GuardedActionTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Notice::resetTestHooks(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void clickFault()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Algeria));
        QWidget window;
        window.show();
        QTest::ignoreMessage(QtWarningMsg, "[orders] action failed: no code");
        GuardedAction::run(&window, QStringLiteral("[orders]"), [] { throw std::runtime_error("no code"); });
        QCOMPARE(Notice::lastKey(), QString::fromLatin1(GuardedAction::noticeKey));
        QCOMPARE(Notice::lastText(), QStringLiteral("Une erreur inattendue est survenue."));
    }

    void taskFault()
    {
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
        QWidget window;
        window.show();
        Trigger trigger;
        GuardedAction::launch(
            &window, [&trigger] { return failOn(&trigger); }, QStringLiteral("[print]"));
        QVERIFY(Notice::lastText().isEmpty());
        QTest::ignoreMessage(QtWarningMsg, "[print] action failed: no code");
        Q_EMIT trigger.fired();
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("حدث خطأ غير متوقع."));
    }

    // The window may be gone by the time the task fails: the fault is still logged, nothing shown.
    void taskFaultAfterTheWindowClosed()
    {
        auto window = std::make_unique<QWidget>();
        Trigger trigger;
        GuardedAction::launch(
            window.get(), [&trigger] { return failOn(&trigger); }, QStringLiteral("[print]"));
        window.reset();
        warnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(&keepWarnings);
        Q_EMIT trigger.fired();
        QTRY_COMPARE(warnings(), QStringList{"[print] action failed: no code"});
        qInstallMessageHandler(previous);
        QVERIFY(Notice::lastText().isEmpty());
    }

    // The task's first steps may delete the view that started it: its fault is still logged.
    void taskFaultAfterItsFirstStepsDeletedTheView()
    {
        auto view = std::make_unique<QWidget>();
        Trigger trigger;
        GuardedAction::launch(
            view.get(), [&] { return dropViewThenFailOn(&view, &trigger); }, QStringLiteral("[orders]"));
        QVERIFY(!view);
        warnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(&keepWarnings);
        Q_EMIT trigger.fired();
        QTRY_COMPARE(warnings(), QStringList{"[orders] action failed: no code"});
        qInstallMessageHandler(previous);
        QVERIFY(Notice::lastText().isEmpty());
    }
};

QTEST_MAIN(GuardedActionTest)
#include "guarded_action_test.moc"
