/*
 * Runs screen actions, plain or as coroutine tasks, inside a catch-all. Both paths end in
 * reportCurrent(), which logs the exception being handled and, if the anchor widget still exists,
 * shows a general notice in the interface language; the exception's own text goes only to the log.
 */
#include "velmora_foundation/ui/guarded_action.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"

#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace velmora {

namespace {

// The interface language, as the toolkit follows it.
QString language()
{
    switch (QLocale().language()) {
    case QLocale::Arabic:
        return QStringLiteral("ar");
    case QLocale::French:
        return QStringLiteral("fr");
    default:
        return QStringLiteral("en");
    }
}

QString describe(std::exception_ptr error)
{
    // An exception_ptr cannot be read directly, so it is thrown again to reach its message by
    // type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Taken by value, the parameters live in the coroutine's frame across its pauses. If the anchor is
// deleted meanwhile its pointer reads null, and the failure is only logged.
QCoro::Task<> runGuarded(QCoro::Task<> task, QPointer<QWidget> anchor, QString tag)
{
    try {
        co_await std::move(task);
    } catch (...) {
        GuardedAction::reportCurrent(anchor, tag);
    }
}

} // namespace

void GuardedAction::run(QWidget* anchor, const QString& tag, const std::function<void()>& action) noexcept
{
    try {
        action();
    } catch (...) {
        reportCurrent(anchor, tag);
    }
}

void GuardedAction::launch(QWidget* anchor, const std::function<QCoro::Task<>()>& start, const QString& tag)
{
    const QPointer<QWidget> guard(anchor);
    launchTask(runGuarded(start(), guard, tag), tag);
}

void GuardedAction::reportCurrent(QWidget* anchor, const QString& tag) noexcept
{
    try {
        qWarning().noquote() << tag << "action failed:" << describe(std::current_exception());
        if (anchor)
            Notice::show(anchor, words::errorUnexpected.pick(language()), QString::fromLatin1(noticeKey));
    } catch (...) {
        // Nothing more can be told.
    }
}

} // namespace velmora
