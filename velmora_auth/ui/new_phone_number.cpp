/*
 * Strips separators from the typed number, brings either accepted form to the +213 form and
 * compares that with the current one.
 */
#include "velmora_auth/ui/new_phone_number.h"

#include <QRegularExpression>

namespace velmora {

bool canSubmitNewPhone(const QString& text, const std::optional<QString>& current)
{
    static const QRegularExpression national(QStringLiteral("^0[5-7][0-9]{8}$"));
    static const QRegularExpression international(QStringLiteral("^\\+213[5-7][0-9]{8}$"));

    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'.' && c != u'-')
            compact.append(c);
    }

    QString asInternational;
    // "0555 12 34 56" is compacted to 0555123456 and becomes +213555123456, the form the
    // comparison below needs.
    if (national.match(compact).hasMatch())
        asInternational = QStringLiteral("+213") + compact.mid(1);
    else if (international.match(compact).hasMatch())
        asInternational = compact;
    else
        return false;
    return !current || asInternational != *current;
}

} // namespace velmora
