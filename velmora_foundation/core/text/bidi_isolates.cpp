/*
 * Wraps pieces of text in invisible Unicode direction characters and takes such wrapping off
 * again. ltrIsolate() is the base that signedFigure() and ltrPart() build on; splitIsolates() goes
 * the other way, cutting a text into runs that joinRuns() strings together. The functions keep no
 * state and leave their input untouched.
 */
#include "velmora_foundation/core/text/bidi_isolates.h"

namespace velmora {

namespace {

bool opensWithNeutral(QStringView text)
{
    if (text.isEmpty())
        return false;
    // These four classes have no strong direction of their own: "+" and "-" are ES, "#" is ET.
    // European digits fall to the default, so "12" gets no mark.
    switch (text.front().direction()) {
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

} // namespace

QString ltrIsolate(QStringView text)
{
    QString out;
    out.reserve(text.size() + 3);
    out += kLeftToRightIsolate;
    if (opensWithNeutral(text))
        out += kLeftToRightMark;
    out += text;
    out += kPopDirectionalIsolate;
    return out;
}

QString signedFigure(qint64 value, QStringView figures)
{
    // ltrIsolate() puts the left-to-right mark before the sign.
    return value > 0 ? ltrIsolate(u'+' + figures.toString()) : ltrIsolate(figures);
}

QString inDirection(Qt::LayoutDirection direction, QStringView text)
{
    return (direction == Qt::RightToLeft ? kRightToLeftMark : kLeftToRightMark) + text.toString();
}

QString isolate(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += kFirstStrongIsolate;
    out += text;
    out += kPopDirectionalIsolate;
    return out;
}

QString ltrPart(QStringView text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text) {
        // A U+200E from an earlier wrapping stays; as it counts as left to right itself,
        // ltrIsolate() does not add a second one.
        if (c != kLeftToRightIsolate && c != kPopDirectionalIsolate)
            cleaned += c;
    }
    return ltrIsolate(cleaned);
}

QString withoutMarks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The range also covers U+2067, the right-to-left isolate, which has no constant here.
        if (u != kLeftToRightMark && u != kRightToLeftMark && (u < 0x2066 || u > kPopDirectionalIsolate))
            out += c;
    }
    return out;
}

QList<BidiRun> splitIsolates(QStringView text)
{
    QList<BidiRun> runs;
    qsizetype p = 0;
    while (p < text.size()) {
        // "Table ", U+2066, U+200E, "#4", U+2069, " ok" gives open 6 and close 10; the run starts
        // at 8, past the mark, and the search resumes at 11.
        const qsizetype open = text.indexOf(kLeftToRightIsolate, p);
        if (open < 0) {
            runs.append({text.mid(p).toString(), false});
            break;
        }
        if (open > p)
            runs.append({text.mid(p, open - p).toString(), false});
        const qsizetype close = text.indexOf(kPopDirectionalIsolate, open + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        qsizetype from = open + 1;
        if (from < end && text[from] == kLeftToRightMark)
            ++from;
        if (end > from)
            runs.append({text.mid(from, end - from).toString(), true});
        if (close < 0)
            break;
        p = close + 1;
    }
    return runs;
}

QString joinRuns(const QList<BidiRun>& runs)
{
    QString out;
    for (const BidiRun& run : runs)
        out += run.text;
    return out;
}

} // namespace velmora
