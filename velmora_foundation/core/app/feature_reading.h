#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace velmora {

// Which feature's code runs now, so that what it finds among the services and controllers is held
// against what its entry declares: in a debug run, a type it neither makes nor reads is reported
// and stops the run, where it would otherwise have been a null pointer found some day. The shell
// marks each call into an entry (and clears the mark around its own callbacks); what runs outside a
// mark, such as a later signal, is not checked.
class FeatureReading
{
    Q_DISABLE_COPY_MOVE(FeatureReading)

public:
    // What one entry declares.
    struct Reader
    {
        QString name;
        QList<std::type_index> declared;
    };

    // Marks `reader` (none: the shell) as running until the end of the scope.
    explicit FeatureReading(const Reader* reader);
    ~FeatureReading();

    // `entry` whose every call marks it as running.
    static FeatureEntry marked(FeatureEntry entry);
    // `call`, marking the shell as running while it runs.
    template <class R, class... A> static std::function<R(A...)> asShell(std::function<R(A...)> call)
    {
        return within(std::move(call), nullptr);
    }

    // What is wrong with the feature running now finding an object of `type`: empty when it
    // declares the type or when no feature is marked.
    static QString complaint(std::type_index type);
    // Called by ObjectSet for every object looked for: a complaint is reported and, in a debug
    // run, stops it.
    static void found(std::type_index type);

private:
    template <class R, class... A>
    static std::function<R(A...)> within(std::function<R(A...)> call, std::shared_ptr<const Reader> reader)
    {
        if (!call)
            return call;
        return [inner = std::move(call), reader](A... args) -> R {
            const FeatureReading reading(reader.get());
            return inner(std::forward<A>(args)...);
        };
    }

    template <class... Calls> static void markEach(const std::shared_ptr<const Reader>& reader, Calls&... calls)
    {
        ((calls = within(std::move(calls), reader)), ...);
    }

    const Reader* m_before;
};

} // namespace velmora
