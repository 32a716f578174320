#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velmora {

// Unicode isolates keep numbers, codes, phone numbers, amounts, times and names readable inside
// right-to-left Arabic sentences.
inline constexpr char16_t kLeftToRightIsolate = u'\u2066';
inline constexpr char16_t kFirstStrongIsolate = u'\u2068';
inline constexpr char16_t kPopDirectionalIsolate = u'\u2069';

// U+2066 + text + U+2069: a number, code, count or time placed inside a sentence.
QString ltrIsolate(QStringView text);

// U+2068 + text + U+2069: a name that keeps its own direction (item names inside order lines).
QString isolate(QStringView text);

// The text as one left-to-right piece: any U+2066 and U+2069 already in it are removed first, so
// wrapping a wrapped piece still gives a single pair.
QString ltrPart(QStringView text);

// A piece of a sentence: plain text, or text that stood between U+2066 and U+2069.
struct BidiRun
{
    QString text;
    bool ltr{false};

    friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

// The runs of a text in order, split at U+2066 ... U+2069 pairs (U+2068 is not a split point).
// A U+2066 without its U+2069 makes the rest of the text left to right; empty pairs give no run;
// a stray U+2069 stays in its plain run.
QList<BidiRun> splitIsolates(QStringView text);

// The runs' texts joined in order without the marks: what a screen reader should read.
QString joinRuns(const QList<BidiRun>& runs);

} // namespace velmora
