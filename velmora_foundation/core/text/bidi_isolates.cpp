#include "velmora_foundation/core/text/bidi_isolates.h"

namespace velmora {

QString ltrIsolate(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += kLeftToRightIsolate;
    out += text;
    out += kPopDirectionalIsolate;
    return out;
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
        if (c != kLeftToRightIsolate && c != kPopDirectionalIsolate)
            cleaned += c;
    }
    return ltrIsolate(cleaned);
}

QList<BidiRun> splitIsolates(QStringView text)
{
    QList<BidiRun> runs;
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype open = text.indexOf(kLeftToRightIsolate, p);
        if (open < 0) {
            runs.append({text.mid(p).toString(), false});
            break;
        }
        if (open > p)
            runs.append({text.mid(p, open - p).toString(), false});
        const qsizetype close = text.indexOf(kPopDirectionalIsolate, open + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        if (end > open + 1)
            runs.append({text.mid(open + 1, end - open - 1).toString(), true});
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
