#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// The words that follow a count, in the forms each language gives them: in Arabic the singular
// (1, and 100, 101, 102...), the dual (2), the plural (0 and 3 to 10) and the accusative singular
// (11 to 99); in French the singular for 0 and 1; in English the singular for 1.
struct CountWords
{
    QStringView arOne;
    QStringView arTwo;
    QStringView arFew;
    QStringView arMany;
    QStringView frOne;
    QStringView frOther;
    QStringView enOne;
    QStringView enOther;

    // The form for `count` in the language (French for "fr", English for "en", else Arabic).
    QString pick(QStringView languageCode, qint64 count) const;
    // The count, isolated left to right, then a space and its words.
    QString counted(QStringView languageCode, qint64 count) const;
};

} // namespace velmora
