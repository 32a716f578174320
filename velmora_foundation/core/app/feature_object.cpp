/*
 * Turns a type key into readable text for messages, demangling it where the ABI header exists and
 * dropping the pointer's asterisk.
 */
#include "velmora_foundation/core/app/feature_object.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include <cstdlib>

namespace velmora {

QString objectTypeName(std::type_index type)
{
    // The key names the pointer type.
    QString name = QString::fromLatin1(type.name());
#if __has_include(<cxxabi.h>)
    int status = 0;
    if (char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)) {
        name = QString::fromLatin1(readable);
        // The demangler allocates this text with malloc, so it needs free, not delete.
        std::free(readable);
    }
#endif
    if (name.endsWith(u'*'))
        name.chop(1);
    return name;
}

} // namespace velmora
