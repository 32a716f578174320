#pragma once

#include "velmora_foundation/core/api/api_exception.h"

#include <QDebug>
#include <QString>

#include <exception>
#include <optional>

namespace velmora {

// The platform's refusal, or none when the failure is of another kind (an answer of another
// shape): that one is left in `other` for the controller to pass on.
inline std::optional<ApiException> refusalOf(const std::exception_ptr& failure, std::exception_ptr& other)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& error) {
        return error;
    } catch (...) {
        other = failure;
    }
    return std::nullopt;
}

// Logs a failure under `tag` after `what`: a refusal by its status and code only (no request
// carries a secret into these lines), anything else by its message.
inline void logFailure(const QString& tag, const QString& what, const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& error) {
        qDebug().noquote() << tag << what << error.status() << error.code();
    } catch (const std::exception& error) {
        qDebug().noquote() << tag << what << error.what();
    } catch (...) {
        qDebug().noquote() << tag << what;
    }
}

// As refusalOf, the refusal logged under `tag` after `what`; a failure of another kind is left
// unlogged in `other`, for whoever it is passed on to.
inline std::optional<ApiException> loggedRefusal(const QString& tag, const QString& what,
                                                 const std::exception_ptr& failure, std::exception_ptr& other)
{
    std::optional<ApiException> refusal = refusalOf(failure, other);
    if (refusal)
        logFailure(tag, what, failure);
    return refusal;
}

} // namespace velmora
