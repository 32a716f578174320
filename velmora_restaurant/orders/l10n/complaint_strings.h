#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

enum class ComplaintReason;

// The texts of the customer-complaint button and dialog, in the language of one screen.
class ComplaintStrings
{
public:
    // French for "fr", English for "en", Arabic for any other code.
    static ComplaintStrings of(QStringView languageCode);
    static std::span<const KeyedText> table();

    const QString& languageCode() const { return m_table.languageCode(); }
    // The text of `key` in this language, else its Arabic text, else the key itself.
    QString text(QStringView key) const;

    QString button() const { return text(u"button"); }
    QString title() const { return text(u"title"); }
    QString help() const { return text(u"help"); }
    QString note() const { return text(u"note"); }
    QString send() const { return text(u"send"); }
    QString cancel() const { return text(u"cancel"); }
    QString sent() const { return text(u"sent"); }
    QString ok() const { return text(u"ok"); }
    QString windowClosed() const { return text(u"windowClosed"); }
    QString failed() const { return text(u"failed"); }
    QString reason(ComplaintReason reason) const;

private:
    explicit ComplaintStrings(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
