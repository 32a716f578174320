#pragma once

#include "velmora_foundation/core/api/api_exception.h"

#include <QDebug>
#include <QString>

#include <exception>

namespace velmora {

// The error value of a failed request of the team's controllers, logged under `tag` with what
// failed: the platform's refusal mapped by `map`, anything else (an answer of another shape) as
// `generic`, so that no failure goes untold. Requests carry no secret into these lines: a refusal
// is logged by its status and code only.
template <class Error>
Error reportFailure(const QString& tag, const QString& what, const std::exception_ptr& failure,
                    Error (*map)(const ApiException&), Error generic)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& error) {
        qDebug().noquote() << tag << what << error.status() << error.code();
        return map(error);
    } catch (const std::exception& error) {
        qDebug().noquote() << tag << what << error.what();
    } catch (...) {
        qDebug().noquote() << tag << what;
    }
    return generic;
}

} // namespace velmora
