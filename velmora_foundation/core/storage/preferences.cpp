/*
 * Turns the untyped values of a preferences store into typed ones. Each getter fetches through the
 * virtual value(), looks at the type the value is held in and converts only the kinds it accepts.
 * An absent key and an unusable value both give none, so a caller cannot tell them apart.
 */
#include "velmora_foundation/core/storage/preferences.h"

#include <QMetaType>

#include <cmath>

// A file-backed store may hand back any value as text (an INI file keeps no types), so every
// typed getter also accepts the text form that the same value takes when written out.

namespace velmora {

namespace {

// Bool is not counted as an integer, so a stored true gives none from integer() and number(), not
// 1.
bool isInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isText(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

} // namespace

std::optional<QString> Preferences::string(const QString& key) const
{
    const auto v = value(key);
    if (!v)
        return std::nullopt;
    // Numbers and booleans come back as their text, a stored 42 as "42"; a list or a map gives
    // none.
    if (isText(*v) || isInteger(*v) || isFloating(*v) || v->metaType().id() == QMetaType::Bool)
        return v->toString();
    return std::nullopt;
}

std::optional<qint64> Preferences::integer(const QString& key) const
{
    const auto v = value(key);
    if (!v)
        return std::nullopt;
    if (isInteger(*v)) {
        bool ok = false;
        const qint64 n = v->toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    if (isFloating(*v)) {
        // The limits lie just inside those of qint64 (about 9.223e18), so the cast cannot
        // overflow; 3.0 gives 3, 3.5 gives none.
        const double d = v->toDouble();
        // Only a whole number inside the range of qint64 reads as an integer.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (isText(*v)) {
        bool ok = false;
        // Stricter than the floating branch: " 42 " gives 42, but the text "3.0" gives none.
        const qint64 n = v->toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> Preferences::number(const QString& key) const
{
    const auto v = value(key);
    if (!v)
        return std::nullopt;
    if (isInteger(*v) || isFloating(*v)) {
        const double d = v->toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (isText(*v)) {
        bool ok = false;
        const double d = v->toString().trimmed().toDouble(&ok);
        // The parser also accepts "inf" and "nan", hence the finite check.
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> Preferences::boolean(const QString& key) const
{
    const auto v = value(key);
    if (!v)
        return std::nullopt;
    if (v->metaType().id() == QMetaType::Bool)
        return v->toBool();
    if (isText(*v)) {
        const QString text = v->toString().trimmed();
        // Only these exact lower-case words count; "TRUE", "1" and a stored integer 1 give none.
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

} // namespace velmora
