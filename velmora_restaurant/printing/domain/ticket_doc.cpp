#include "velmora_restaurant/printing/domain/ticket_doc.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

// Only the entities the ticket writers produce; "&amp;" last, so "&amp;lt;" reads as "&lt;".
QString decodeEntities(QString text)
{
    if (!text.contains(u'&'))
        return text;
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&nbsp;"), QString(QChar(0x00A0)));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QList<QPair<QString, QString>> readAttributes(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([A-Za-z_:][A-Za-z0-9_:.\-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    QList<QPair<QString, QString>> attrs;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        const QString value = decodeEntities(m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
        auto found = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
        if (found != attrs.end())
            found->second = value;
        else
            attrs.append({name, value});
    }
    return attrs;
}

bool isVoidTag(const QString& tag)
{
    static const QStringList voids{QStringLiteral("hr"),   QStringLiteral("img"),  QStringLiteral("br"),
                                   QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("rect"),
                                   QStringLiteral("path"), QStringLiteral("input")};
    return voids.contains(tag);
}

bool isWhiteSpaceOnly(QStringView run)
{
    for (QChar c : run) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

const TNode* findLogo(const QList<TNode>& nodes)
{
    for (const TNode& node : nodes) {
        if (node.isTag(QLatin1StringView("img")) && node.has(QStringLiteral("logo")))
            return &node;
        if (const TNode* inner = findLogo(node.children))
            return inner;
    }
    return nullptr;
}

} // namespace

TNode TNode::textNode(QString text)
{
    TNode node;
    node.text = std::move(text);
    return node;
}

TNode TNode::element(QString tag, QList<QPair<QString, QString>> attrs)
{
    TNode node;
    node.tag = std::move(tag);
    node.attrs = std::move(attrs);
    return node;
}

std::optional<QString> TNode::attr(const QString& name) const
{
    for (const auto& [key, value] : attrs) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QStringList TNode::cls() const
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return attr(QStringLiteral("class")).value_or(QString()).split(space, Qt::SkipEmptyParts);
}

bool TNode::has(const QString& className) const
{
    return cls().contains(className);
}

QString TNode::plain() const
{
    if (text)
        return *text;
    QString result;
    for (const TNode& child : children)
        result += child.plain();
    return result;
}

bool TNode::isBlock() const
{
    return tag && (*tag == QLatin1String("div") || *tag == QLatin1String("hr") || *tag == QLatin1String("img"));
}

std::optional<QString> TicketDoc::logoUrl() const
{
    if (const TNode* logo = findLogo(nodes))
        return logo->attr(QStringLiteral("src"));
    return std::nullopt;
}

std::optional<TicketDoc> parseTicketHtml(const QString& html)
{
    static const QRegularExpression paper(QStringLiteral(R"(@page\{size:(\d+)mm)"));
    static const QRegularExpression direction(QStringLiteral(R"re(<html[^>]*\sdir="rtl")re"));
    static const QRegularExpression token(
        QStringLiteral(R"(<!--[\s\S]*?-->|<![^>]*>|<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>|[^<]+)"));

    const QRegularExpressionMatch width = paper.match(html);
    if (!width.hasMatch())
        return std::nullopt;

    TicketDoc doc;
    doc.widthMm = width.captured(1).toInt();
    doc.rtl = direction.match(html).hasMatch();

    QStringView body{html};
    const qsizetype open = html.indexOf(QLatin1String("<body>"));
    if (open >= 0) {
        const qsizetype start = open + 6;
        const qsizetype close = html.lastIndexOf(QLatin1String("</body>"));
        body = close >= start ? QStringView{html}.sliced(start, close - start) : QStringView{html}.sliced(start);
    }

    TNode root = TNode::element(QStringLiteral("body"));
    // Ancestors of the insertion point, root first. Only the top element's children grow, so the
    // pointers below it stay valid.
    QList<TNode*> stack{&root};

    auto it = token.globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView whole = m.capturedView(0);
        if (whole.startsWith(QLatin1String("<!")))
            continue;
        if (m.capturedStart(2) < 0) {
            TNode* top = stack.last();
            if (isWhiteSpaceOnly(whole) && !top->isTag(QLatin1StringView("span")))
                continue;
            top->children.append(TNode::textNode(decodeEntities(whole.toString())));
            continue;
        }
        const QString tag = m.captured(2).toLower();
        if (!m.capturedView(1).isEmpty()) {
            for (qsizetype i = stack.size() - 1; i > 0; --i) {
                if (stack.at(i)->tag == tag) {
                    stack.resize(i);
                    break;
                }
            }
            continue;
        }
        const QStringView attrText = m.capturedView(3);
        TNode* top = stack.last();
        top->children.append(TNode::element(tag, readAttributes(attrText)));
        const bool selfClosed = attrText.trimmed().endsWith(u'/');
        if (!selfClosed && !isVoidTag(tag))
            stack.append(&top->children.last());
    }

    doc.nodes = std::move(root.children);
    return doc;
}

} // namespace velmora
