#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One counter operation that must reach the platform: a new order, an addition to an open tab or a
// payment. It is stored on this machine before it is first sent and posted again, with the same
// idempotency key, until the platform has taken or refused it.
struct PendingOp
{
    // The three kinds of operations that wait for the platform.
    static const QString create;
    static const QString add;
    static const QString pay;

    // The idempotency key, also inside `body`.
    QString opKey;
    // `create`, `add` or `pay`.
    QString kind;
    // Below the restaurant's counter path: "/orders", "/orders/{id}/lines" or "/orders/{id}/pay",
    // the id as one percent-encoded segment.
    QString path;
    // The request body exactly as it is posted.
    QJsonObject body;
    // What the cashier recognises it by: the table or guest of a new order, "#" and the number of
    // the order an addition or payment goes to.
    QString label;
    // When it was made, local time.
    QDateTime at;
    // The platform's error code once it refused the operation; none while it waits. `notSent` when
    // it was given up without an answer that says whether the platform has it.
    std::optional<QString> err;
    // Attempts that ended without the platform taking or refusing it.
    int tries{0};
    // The error code of the last of those attempts; empty when no answer came at all.
    std::optional<QString> lastErr{};

    // The code of an operation given up after passing failures: by the cashier, or a day after it
    // was made.
    static const QString notSent;

    // The order an addition or payment goes to (decoded from the path); none for a new order.
    std::optional<QString> orderId() const;

    // The stored form: "opKey", "kind", "path", "body", "label", "at", "err", in this order; "at"
    // as local time without a zone, to the microsecond (2026-12-13T19:37:24.123000); then, once an
    // attempt failed, "tries" and "lastErr".
    QJsonObject toJson() const;
    // Reads the stored form. "opKey", "kind", "path" and "label" are taken in their text form;
    // "body" must be an object and "err" text or null, else JsonReadError. An "at" that is not a
    // time reads as `readAt`; "tries" and "lastErr" missing, or not a number and a text, read as no
    // failed attempt.
    static PendingOp fromJson(const QJsonObject& json, const QDateTime& readAt);

    bool operator==(const PendingOp&) const = default;
};

} // namespace velmora
