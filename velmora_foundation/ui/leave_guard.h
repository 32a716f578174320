#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// Asks before work not yet saved is let go. A screen that holds such work (quantities typed, fixes
// made) runs its leaving, by back, Escape or the window's closing, through leaveThen: while the
// screen's question is none it leaves at once, otherwise the user is asked (once at a time) Yes to
// let the work go or No to stay, and it leaves only on Yes. Once let go, nothing more is asked.
class LeaveGuard : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LeaveGuard)

public:
    // A question that Yes (leave, the work is lost) or No (stay) answers.
    struct Question
    {
        QString title;
        QString text;
    };
    // What leaving now would lose, as a question; none while nothing would be lost.
    using Ask = std::function<std::optional<Question>()>;

    // Asks over `owner`, whose child it is; errors of the question are logged under `logTag`.
    LeaveGuard(QWidget* owner, Ask ask, QString logTag);

    // Runs `leave` now when leaving loses nothing, and returns true. Otherwise asks the user,
    // returns false, and runs `leave` later if they let the work go.
    bool leaveThen(std::function<void()> leave);
    // Whether leaving now would lose work, so that leaveThen would ask.
    bool holdsWork() const;

private:
    QCoro::Task<> askToLeave(Question question, std::function<void()> leave);

    QPointer<QWidget> m_owner;
    Ask m_ask;
    QString m_logTag;
    bool m_asking{false};
    // The user let the work go: nothing more is asked on the way out.
    bool m_letGo{false};
};

} // namespace velmora
