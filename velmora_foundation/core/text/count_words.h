#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace velmora {

// A text that holds a count, written once for each form its language gives what is counted. In each
// form "{n}" stands for the count. Arabic: arOne after 1 and after 100, 101, 102, 200... (the
// singular), arTwo after 2 (the dual), arFew after 0 and 3 to 10, 103 to 110... (the plural), arMany
// after 11 to 99, 111 to 199... (the accusative singular); French: frOne after 0 and 1; English:
// enOne after 1 alone.
//
//     constexpr CountWords kSeats{u"{n} شخص", u"{n} شخصان", u"{n} أشخاص", u"{n} شخصاً",
//                                 u"{n} place", u"{n} places", u"{n} seat", u"{n} seats"};
//     label->setText(kSeats.fill(language, seats));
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

    // The form for `count` in the language (French for "fr", English for "en", else Arabic), its
    // placeholders as written.
    QString pick(QStringView languageCode, qint64 count) const;
    // The form for `count` with "{n}" the count kept left to right, and the other placeholders filled
    // from `values` (see fillPlaceholders()).
    QString fill(QStringView languageCode, qint64 count, QHash<QString, QString> values = {}) const;
    // A number that may have a fraction (1,5 days, 0,50 points), shown as `shown`: a whole `value`
    // takes the form of its count; a fraction takes the Arabic singular, the French singular below 2
    // and the English plural. "{n}" is `shown`, kept left to right.
    QString fillShown(QStringView languageCode, double value, const QString& shown,
                      QHash<QString, QString> values = {}) const;
};

} // namespace velmora
