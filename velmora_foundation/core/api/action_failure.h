#pragma once

#include "velmora_foundation/core/storage/store_problem.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <exception>
#include <optional>

namespace velmora {

class ApiException;

// Why an action sent to the platform (a counter sale, a kitchen step, a printed document's data)
// failed, in the order the texts of the failures list them.
enum class ActionFailKind {
    network,
    forbidden,
    // The restaurant's plan locks the counter.
    planLocked,
    needsApproval,
    wrongPin,
    locked,
    noShift,
    tableBusy,
    closed,
    unavailable,
    refundNeeded,
    invalid,
    generic,
};

// "network", "noShift", ...: the value's own name.
QString toName(ActionFailKind kind);
// The key of the text that tells the user about it: "err_network", "err_no_shift", ...
QString textKey(ActionFailKind kind);

// The one failure the restaurant's actions throw (the counter's, the kitchen's, printing's): what went wrong and the
// server's error code (empty when no answer came).
class ActionFailure : public std::exception
{
public:
    explicit ActionFailure(ActionFailKind kind, QString code = {});

    ActionFailKind kind() const { return m_kind; }
    const QString& code() const { return m_code; }
    // The operation could not be stored on this computer either (why): it was sent without being
    // kept, so nothing waits to be sent later.
    const std::optional<StoreProblem>& notSaved() const { return m_notSaved; }
    // The platform turned the operation down for good (isRefusal): sent again, the same operation
    // needs a new key. Any other failure leaves the operation's fate unknown, so it goes again
    // with its key and the platform answers the first attempt if it took it.
    bool refusal() const { return m_refusal; }
    // The same failure of an operation that could not be stored, for `why`.
    ActionFailure notSavedFor(StoreProblem why) const;
    // "ActionFailure(ActionFailKind.noShift, NO_OPEN_SHIFT)", and ", not saved: store_no_space" inside
    // when it was not stored.
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    ActionFailKind m_kind;
    QString m_code;
    std::optional<StoreProblem> m_notSaved;
    bool m_refusal{false};
    QByteArray m_what;

    friend ActionFailure mapActionError(const ApiException& error);
};

// The counter's reading of a failed platform call: no answer first, then the platform's own codes,
// then the status. The failure keeps the exception's code, also one the client made ("HTTP_500").
ActionFailure mapActionError(const ApiException& error);

// The same reading of a failure known only by the code a waiting operation kept of it (empty when
// no answer came): a code the counter has no text of is `generic`, never shown as it stands.
ActionFailKind actionFailKindOf(const QString& code);

// Whether the platform turned the operation down for good: a 4xx answer that carries the
// platform's own error code. An expired session (401), a timeout (408), a rate limit (429), a 4xx
// without the platform's code (a proxy in the way), a 5xx and no answer at all say nothing about the
// operation itself, so it must be kept and sent again with the same key.
bool isRefusal(const ApiException& error);

} // namespace velmora

Q_DECLARE_METATYPE(velmora::ActionFailKind)
