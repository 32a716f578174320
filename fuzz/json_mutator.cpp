// libFuzzer's mutations work on bytes, and nearly every change to a JSON text leaves text that no
// longer parses, which the readers never see. The JSON targets' fuzzing builds add this mutator: it
// parses the input and changes one value of it as the platform could (a number at the edges of the
// integer and double ranges, another JSON type, a member or element more or less), then writes the
// JSON again. A quarter of the time, and for input that does not parse, libFuzzer's own mutations
// run instead, so that the text itself is fuzzed too.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Rng = std::minstd_rand;

// Numbers at the edges: of int, of qint64, of the doubles that hold integers exactly, and of double.
constexpr double kEdges[] = {0,
                             -1,
                             1,
                             0.5,
                             -0.5,
                             59,
                             60,
                             99,
                             100,
                             101,
                             10000,
                             100000,
                             2147483647,
                             2147483648.0,
                             -2147483649.0,
                             4294967296.0,
                             9007199254740993.0,
                             9.0e18,
                             9.2e18,
                             9223372036854775807.0,
                             -9223372036854775808.0,
                             1e19,
                             -1e19,
                             1e300,
                             -1e300,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             5e-324};

const QStringList& texts()
{
    static const QStringList all{QString(),
                                 QStringLiteral(" "),
                                 QStringLiteral("-1"),
                                 QStringLiteral("9223372036854775808"),
                                 QStringLiteral("12.5"),
                                 QStringLiteral("2026-03-14T09:30:00Z"),
                                 QStringLiteral("2026-03-14T09:30:00.123456+01:00"),
                                 QStringLiteral("9999-12-31T23:59:59Z"),
                                 QStringLiteral("0000-01-01T00:00:00Z"),
                                 QStringLiteral("<b>&amp;</b>"),
                                 QStringLiteral("=1+1"),
                                 QString(QChar(0xD800)),
                                 QString(300, QLatin1Char('x'))};
    return all;
}

QJsonValue edgeNumber(Rng& rng)
{
    return kEdges[rng() % std::size(kEdges)];
}

// Another value where `old` was.
QJsonValue replacement(const QJsonValue& old, Rng& rng)
{
    switch (rng() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        return edgeNumber(rng);
    case 4:
        return old.isDouble() ? -old.toDouble() : edgeNumber(rng);
    case 5:
        return texts().at(static_cast<qsizetype>(rng() % texts().size()));
    case 6:
        return bool(rng() % 2);
    case 7:
        return QJsonValue(QJsonValue::Null);
    case 8:
        return rng() % 2 ? QJsonValue(QJsonObject()) : QJsonValue(QJsonArray());
    default:
        return QJsonArray{old, old};
    }
}

// A change to a node itself: a member or element left out or repeated, or another value.
QJsonValue changed(const QJsonValue& node, Rng& rng)
{
    if (node.isObject() && !node.toObject().isEmpty() && rng() % 2) {
        QJsonObject object = node.toObject();
        const QString key = object.keys().at(static_cast<qsizetype>(rng() % object.size()));
        if (rng() % 2)
            object.remove(key);
        else
            object.insert(key, replacement(object.value(key), rng));
        return object;
    }
    if (node.isArray() && !node.toArray().isEmpty() && rng() % 2) {
        QJsonArray array = node.toArray();
        const qsizetype at = static_cast<qsizetype>(rng() % array.size());
        if (rng() % 2)
            array.removeAt(at);
        else
            array.append(array.at(at));
        return array;
    }
    return replacement(node, rng);
}

qsizetype countNodes(const QJsonValue& value)
{
    qsizetype count = 1;
    if (value.isObject()) {
        for (const QJsonValue& member : value.toObject())
            count += countNodes(member);
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            count += countNodes(element);
    }
    return count;
}

// `value` with its node numbered `target` (depth first, from 0) changed; `index` counts the nodes
// passed.
QJsonValue withChange(const QJsonValue& value, qsizetype& index, qsizetype target, Rng& rng)
{
    if (index++ == target)
        return changed(value, rng);
    if (index > target)
        return value;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end() && index <= target; ++it)
            *it = withChange(*it, index, target, rng);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size() && index <= target; ++i)
            array[i] = withChange(array.at(i), index, target, rng);
        return array;
    }
    return value;
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    Rng rng(seed);
    if (rng() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return LLVMFuzzerMutate(data, size, maxSize);
    const QJsonValue root = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    qsizetype index = 0;
    const QJsonValue result = withChange(root, index, static_cast<qsizetype>(rng() % countNodes(root)), rng);
    const QByteArray text = result.isObject() ? QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact)
                            : result.isArray() ? QJsonDocument(result.toArray()).toJson(QJsonDocument::Compact)
                                               : QByteArray("null");
    if (static_cast<std::size_t>(text.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.constData(), static_cast<std::size_t>(text.size()));
    return static_cast<std::size_t>(text.size());
}
