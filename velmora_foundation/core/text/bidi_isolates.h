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
inline constexpr char16_t kLeftToRightMark = u'\u200E';
inline constexpr char16_t kRightToLeftMark = u'\u200F';

// U+2066 + text + U+2069: a number, code, count or time placed inside a sentence. A text that
// opens with a sign or symbol ("-90", "+3", "#12") also gets U+200E right after U+2066: the
// toolkit's text layout otherwise places that leading sign by the paragraph's direction, so
// "-90" read "90-" in an Arabic label.
QString ltrIsolate(QStringView text);

// A signed figure put into a sentence, as every screen writes one: `figures` is the figure of `value`
// as written, with its "-" when negative ("-25 550", "137,09", "3"); a gain gets "+" in front, zero
// no sign. Sign and figures are kept left to right as one piece, the sign first, so that an Arabic
// sentence draws the sign left of the figures as a number reads, as a French one does.
QString signedFigure(qint64 value, QStringView figures);

// The text read as a paragraph of `direction` whatever the script of its first letters: a line that
// opens with a count and may end with a note in another script reads from the screen's start, the
// count first. A label otherwise takes its direction from its first letter outside the isolates.
QString inDirection(Qt::LayoutDirection direction, QStringView text);

// U+2068 + text + U+2069: a name that keeps its own direction (item names inside order lines).
QString isolate(QStringView text);

// The text as one left-to-right piece: any U+2066 and U+2069 already in it are removed first, so
// wrapping a wrapped piece still gives a single pair.
QString ltrPart(QStringView text);

// The text without its direction marks (isolates, the left-to-right and right-to-left marks): what a
// reader sees, for a window title or a spoken text that cannot carry them.
QString withoutMarks(QStringView text);

// A piece of a sentence: plain text, or text that stood between U+2066 and U+2069.
struct BidiRun
{
    QString text;
    bool ltr{false};

    friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

// The runs of a text in order, split at U+2066 ... U+2069 pairs (U+2068 is not a split point); a
// run drawn left to right on its own needs no leading U+200E, so it is left out of the run.
// A U+2066 without its U+2069 makes the rest of the text left to right; empty pairs give no run;
// a stray U+2069 stays in its plain run.
QList<BidiRun> splitIsolates(QStringView text);

// The runs' texts joined in order without the marks: what a screen reader should read.
QString joinRuns(const QList<BidiRun>& runs);

} // namespace velmora
