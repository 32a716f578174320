/*
 * Decodes who supports the restaurant and builds the links that call or message them. fromJson()
 * turns a blank phone or an unsuitable WhatsApp link into none. telUri() and whatsappUri() check
 * again, because the members are public and can be set without it. isWhatsappLink() is the one
 * rule that both reading and opening a link follow.
 */
#include "velmora_restaurant/shop/domain/support_contact.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QRegularExpression>

namespace velmora {

std::optional<QUrl> SupportContact::telUri() const
{
    if (!hasPhone())
        return std::nullopt;
    static const QRegularExpression dialable{QStringLiteral("^\\+?[0-9]+$")};
    // People write numbers grouped ("0555-12-34-56", "(0555) 12.34.56"); a dialer wants the digits.
    static const QRegularExpression separators{QStringLiteral("[\\s\\-.()]"),
                                               QRegularExpression::UseUnicodePropertiesOption};
    QString number = *phone;
    // "(0555) 12.34.56" becomes "0555123456" and passes; "0555 ext 2" becomes "0555ext2" and is
    // refused, since letters are not removed.
    number.remove(separators);
    if (!dialable.match(number).hasMatch())
        return std::nullopt;
    QUrl uri;
    uri.setScheme(QStringLiteral("tel"));
    uri.setPath(number);
    return uri;
}

std::optional<QUrl> SupportContact::whatsappUri() const
{
    if (!hasWhatsapp() || !isWhatsappLink(*whatsapp))
        return std::nullopt;
    // Parsed in the same strict mode as in isWhatsappLink(), so the result is the very link that
    // was checked.
    return QUrl(*whatsapp, QUrl::StrictMode);
}

bool SupportContact::isWhatsappLink(const QString& text)
{
    if (text.isEmpty() || text != text.trimmed())
        return false;
    const QUrl url(text, QUrl::StrictMode);
    // QUrl gives scheme and host in lower case, so capitals in them do not matter. port() is -1
    // only when the link names no port; even an explicit 443 is refused.
    return url.isValid() && url.scheme() == u"https" && (url.host() == u"wa.me" || url.host() == u"api.whatsapp.com") &&
           url.userInfo().isEmpty() && url.port() == -1;
}

SupportContact SupportContact::fromJson(const QJsonValue& support)
{
    if (!support.isObject())
        return {};
    const JsonRecordReader reader{support.toObject(), QStringLiteral("support contact")};
    const std::optional<QString> source = reader.optionalText("source");
    // An empty optional differs from both sources, so a missing source ends here, as "NONE" does,
    // before the other members are read.
    if (source != agentSource && source != platformSource)
        return {};
    SupportContact contact;
    contact.source = *source;
    if (const std::optional<QString> name = reader.optionalText("agentName"))
        contact.agentName = name->trimmed();
    if (const std::optional<QString> phone = reader.optionalText("phone"); phone && !phone->trimmed().isEmpty())
        contact.phone = phone->trimmed();
    if (const std::optional<QString> link = reader.optionalText("whatsapp"); link && isWhatsappLink(*link))
        contact.whatsapp = *link;
    return contact;
}

} // namespace velmora
