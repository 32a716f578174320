/*
 * Strips spaces from a typed number and brings either accepted form to one international form;
 * text that fits neither pattern as a whole gives an empty string.
 */
#include "tools/standin/standin_phone.h"

#include <QRegularExpression>

namespace velmora::standin {

QString normalizedPhone(const QString& typed)
{
    QString phone = typed;
    phone.remove(' ');
    static const QRegularExpression international(QRegularExpression::anchoredPattern("\\+213[567][0-9]{8}"));
    static const QRegularExpression national(QRegularExpression::anchoredPattern("0[567][0-9]{8}"));
    if (international.match(phone).hasMatch())
        return phone;
    // 0555123456 loses its leading 0 and becomes +213555123456.
    if (national.match(phone).hasMatch())
        return "+213" + phone.mid(1);
    return {};
}

} // namespace velmora::standin
