#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmora {

// A labelled field of the counter's cash dialogs with its error text under it.
struct PosField
{
    QLabel* caption{nullptr};
    QLineEdit* field{nullptr};
    QLabel* error{nullptr};

    // An amount: digits and one "." or "," only, laid out left to right in every language. What it
    // holds is read with parseDinarToMinor when the dialog confirms; nothing is rounded. Adds the
    // caption (keyed `key` + "-label"), the field keyed `key` and the error text keyed `key` +
    // "-error" (hidden while empty) to `column`.
    static PosField amount(QVBoxLayout* column, const QString& languageCode, const QString& label, const QString& key);
    // A text of at most `maxLength` characters, without a counter.
    static PosField text(QVBoxLayout* column, const QString& languageCode, const QString& label, const QString& key,
                         int maxLength);

    // Shows `text` under the field; the empty text hides it.
    void setError(const QString& text) const;
};

} // namespace velmora
