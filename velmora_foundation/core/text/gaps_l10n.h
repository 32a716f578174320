#pragma once

#include "velmora_foundation/core/text/language_table.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace velmora {

// Texts of the transfer payment and proof flow, of the sold-out sheet and of the fine's order
// number, in the language of one screen. Any language other than "ar", "fr" and "en" reads Arabic.
class GapsL10n
{
public:
    static GapsL10n forLang(QStringView languageCode);
    // Every key with its three texts, in table order.
    static std::span<const KeyedText> table();

    // "ar", "fr" or "en".
    const QString& languageCode() const { return m_table.languageCode(); }

    // The text of a key; the Arabic text when this language lacks it; the key itself for a key
    // that the table lacks.
    QString s(QStringView key) const;
    // s(key) with its "{name}" placeholders filled; a name without a value stays as written.
    QString f(QStringView key, const QHash<QString, QString>& values) const;

    QString payTitle() const { return s(u"payTitle"); }
    QString payAgentOnly() const { return s(u"payAgentOnly"); }
    QString payAccount() const { return s(u"payAccount"); }
    QString payHolder() const { return s(u"payHolder"); }
    QString payCopy() const { return s(u"payCopy"); }
    QString payCopied() const { return s(u"payCopied"); }
    QString paySent() const { return s(u"paySent"); }
    QString payFormTitle() const { return s(u"payFormTitle"); }
    QString payMethod() const { return s(u"payMethod"); }
    QString payAmount() const { return s(u"payAmount"); }
    QString payDate() const { return s(u"payDate"); }
    QString payNote() const { return s(u"payNote"); }
    QString payReceiptPick() const { return s(u"payReceiptPick"); }
    QString payReceiptCant() const { return s(u"payReceiptCant"); }
    QString paySubmit() const { return s(u"paySubmit"); }
    QString payCancel() const { return s(u"payCancel"); }
    QString payDone() const { return s(u"payDone"); }
    QString payHistory() const { return s(u"payHistory"); }
    QString payErrAmount() const { return s(u"payErrAmount"); }
    QString payErrReceipt() const { return s(u"payErrReceipt"); }
    QString soldOutAsk() const { return s(u"soldOutAsk"); }
    QString soldOutToday() const { return s(u"soldOutToday"); }
    QString soldOutTodayHint() const { return s(u"soldOutTodayHint"); }
    QString soldOutManual() const { return s(u"soldOutManual"); }
    QString soldOutManualHint() const { return s(u"soldOutManualHint"); }
    QString soldOutUntilMorning() const { return s(u"soldOutUntilMorning"); }
    QString soldOutUntilBack() const { return s(u"soldOutUntilBack"); }

    // The "how to pay" sentence; `methods` is the accepted transfer methods joined with " / ".
    QString payHow(const QString& methods) const;
    // The message for a server error code of the proof upload; the generic message for a code
    // without its own ("GENERIC" is passed for failures that carry no code).
    QString payError(QStringView code) const;

private:
    explicit GapsL10n(QStringView languageCode);

    LanguageTable m_table;
};

} // namespace velmora
