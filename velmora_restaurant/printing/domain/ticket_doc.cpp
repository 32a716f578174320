/*
 * Turns the HTML of a ticket into a small node tree and answers questions about that tree.
 * parseTicketHtml checks the length, repairs the text, reads paper width and direction, then cuts
 * the body into tokens and hangs each one under the innermost open element. Entities are decoded
 * only after the markup is split, in texts and in attribute values alike. The TNode and TicketDoc
 * methods keep no state of their own and search the finished tree on each call.
 */
#include "velmora_restaurant/printing/domain/ticket_doc.h"

#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// A name is stored without "&" and ";". One longer than kLongestEntity would never be looked up,
// so adding such a name means raising that bound too.
struct NamedEntity
{
    std::u16string_view name;
    char32_t code;
};

// The character entities of HTML's Latin-1 and special sets that texts meet (accents, quotes,
// dashes, the euro), sorted by name for a binary search.
constexpr NamedEntity kEntities[] = {
    {u"AElig", 0xC6},   {u"Aacute", 0xC1},   {u"Acirc", 0xC2},   {u"Agrave", 0xC0},   {u"Aring", 0xC5},
    {u"Atilde", 0xC3},  {u"Auml", 0xC4},     {u"Ccedil", 0xC7},  {u"ETH", 0xD0},      {u"Eacute", 0xC9},
    {u"Ecirc", 0xCA},   {u"Egrave", 0xC8},   {u"Euml", 0xCB},    {u"Iacute", 0xCD},   {u"Icirc", 0xCE},
    {u"Igrave", 0xCC},  {u"Iuml", 0xCF},     {u"Ntilde", 0xD1},  {u"OElig", 0x152},   {u"Oacute", 0xD3},
    {u"Ocirc", 0xD4},   {u"Ograve", 0xD2},   {u"Oslash", 0xD8},  {u"Otilde", 0xD5},   {u"Ouml", 0xD6},
    {u"Scaron", 0x160}, {u"THORN", 0xDE},    {u"Uacute", 0xDA},  {u"Ucirc", 0xDB},    {u"Ugrave", 0xD9},
    {u"Uuml", 0xDC},    {u"Yacute", 0xDD},   {u"Yuml", 0x178},   {u"aacute", 0xE1},   {u"acirc", 0xE2},
    {u"acute", 0xB4},   {u"aelig", 0xE6},    {u"agrave", 0xE0},  {u"amp", 0x26},      {u"apos", 0x27},
    {u"aring", 0xE5},   {u"atilde", 0xE3},   {u"auml", 0xE4},    {u"bdquo", 0x201E},  {u"brvbar", 0xA6},
    {u"bull", 0x2022},  {u"ccedil", 0xE7},   {u"cedil", 0xB8},   {u"cent", 0xA2},     {u"copy", 0xA9},
    {u"curren", 0xA4},  {u"deg", 0xB0},      {u"divide", 0xF7},  {u"eacute", 0xE9},   {u"ecirc", 0xEA},
    {u"egrave", 0xE8},  {u"eth", 0xF0},      {u"euml", 0xEB},    {u"euro", 0x20AC},   {u"frac12", 0xBD},
    {u"frac14", 0xBC},  {u"frac34", 0xBE},   {u"gt", 0x3E},      {u"hellip", 0x2026}, {u"iacute", 0xED},
    {u"icirc", 0xEE},   {u"iexcl", 0xA1},    {u"igrave", 0xEC},  {u"iquest", 0xBF},   {u"iuml", 0xEF},
    {u"laquo", 0xAB},   {u"ldquo", 0x201C},  {u"lrm", 0x200E},   {u"lsaquo", 0x2039}, {u"lsquo", 0x2018},
    {u"lt", 0x3C},      {u"macr", 0xAF},     {u"mdash", 0x2014}, {u"micro", 0xB5},    {u"middot", 0xB7},
    {u"nbsp", 0xA0},    {u"ndash", 0x2013},  {u"not", 0xAC},     {u"ntilde", 0xF1},   {u"oacute", 0xF3},
    {u"ocirc", 0xF4},   {u"oelig", 0x153},   {u"ograve", 0xF2},  {u"ordf", 0xAA},     {u"ordm", 0xBA},
    {u"oslash", 0xF8},  {u"otilde", 0xF5},   {u"ouml", 0xF6},    {u"para", 0xB6},     {u"plusmn", 0xB1},
    {u"pound", 0xA3},   {u"quot", 0x22},     {u"raquo", 0xBB},   {u"rdquo", 0x201D},  {u"reg", 0xAE},
    {u"rlm", 0x200F},   {u"rsaquo", 0x203A}, {u"rsquo", 0x2019}, {u"sbquo", 0x201A},  {u"scaron", 0x161},
    {u"sect", 0xA7},    {u"shy", 0xAD},      {u"sup1", 0xB9},    {u"sup2", 0xB2},     {u"sup3", 0xB3},
    {u"szlig", 0xDF},   {u"thorn", 0xFE},    {u"times", 0xD7},   {u"trade", 0x2122},  {u"uacute", 0xFA},
    {u"ucirc", 0xFB},   {u"ugrave", 0xF9},   {u"uml", 0xA8},     {u"uuml", 0xFC},     {u"yacute", 0xFD},
    {u"yen", 0xA5},     {u"yuml", 0xFF},     {u"zwj", 0x200D},   {u"zwnj", 0x200C},
};

// The longest entity text read, "&" and ";" excluded ("&#x10FFFF;" and the names above fit).
constexpr qsizetype kLongestEntity = 8;

// Appends one character; a code that is no character becomes U+FFFD, so "&#0;" leaves a visible
// mark instead of ending up as a NUL in the text.
void appendCode(QString& out, char32_t code)
{
    // NUL, surrogates and values beyond Unicode are no characters.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    // A code above U+FFFF takes two QChars: U+1F600 is appended as a surrogate pair.
    out += QString::fromUcs4(&code, 1);
}

// The character of a numeric reference ("#233", "#xE9") or a named entity ("eacute"); none when
// the text is neither.
std::optional<char32_t> entityCode(QStringView name)
{
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        // "#xE9" leaves "E9", read in base 16 as 233; "#233" leaves "233", read in base 10. A bare
        // "#" or "#x" leaves nothing, so ok stays false and the reference is refused.
        const QStringView digits = name.sliced(hex ? 2 : 1);
        bool ok = false;
        const uint code = digits.isEmpty() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
        // toUInt accepts a leading plus sign, which a character reference may not have: "&#+65;"
        // stays as written.
        if (!ok || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return std::nullopt;
        return char32_t(code);
    }
    // The search compares UTF-16 code units, so capitals sort before small letters ("Yuml" before
    // "aacute"). An entry added out of this order could make others unfindable.
    const auto found =
        std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                         [](const NamedEntity& entity, QStringView key) { return QStringView(entity.name) < key; });
    // lower_bound gives the first name not less than the key, which may be a different one: "eac"
    // lands on "eacute". Hence the test for equality.
    if (found != std::end(kEntities) && QStringView(found->name) == name)
        return found->code;
    return std::nullopt;
}

// Decodes named and numeric character references in one pass, so that "&amp;lt;" reads as "&lt;";
// an unknown entity stays as written.
QString decodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0)
            break;
        out += text.sliced(i, amp - i);
        const qsizetype semi = text.indexOf(u';', amp + 1);
        // A missing semicolon gives -1 and "&;" has no name; both fail the first test. The length
        // bound keeps an ampersand in running text from pairing with a semicolon far behind it.
        if (semi > amp + 1 && semi - amp - 1 <= kLongestEntity) {
            if (const std::optional<char32_t> code = entityCode(text.sliced(amp + 1, semi - amp - 1))) {
                appendCode(out, *code);
                i = semi + 1;
                continue;
            }
        }
        out += u'&';
        // Only the ampersand is passed over, as a real entity may begin before the semicolon just
        // found: in "& &eacute;" the first "&" is kept as text and the second is still decoded.
        i = amp + 1;
    }
    out += text.sliced(i);
    return out;
}

// Collects name="value" pairs in either kind of quotes. An attribute without a value or without
// quotes does not match the pattern and is left out.
QList<QPair<QString, QString>> readAttributes(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([A-Za-z_:][A-Za-z0-9_:.\-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    QList<QPair<QString, QString>> attrs;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        // Group 2 starts at -1 when the value stood in single quotes; group 3 then holds it.
        const QString value = decodeEntities(m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
        auto found = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
        if (found != attrs.end())
            found->second = value;
        else
            attrs.append({name, value});
    }
    return attrs;
}

// Elements that take no children: the parser never puts them on its stack, so what follows becomes
// a sibling. Expects a lower-case name.
bool isVoidTag(const QString& tag)
{
    static const QStringList voids{QStringLiteral("hr"),   QStringLiteral("img"),  QStringLiteral("br"),
                                   QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("rect"),
                                   QStringLiteral("path"), QStringLiteral("input")};
    return voids.contains(tag);
}

// Runs before entities are decoded, so "&nbsp;" counts as text here, while a no-break space
// written as a character counts as white space.
bool isWhiteSpaceOnly(QStringView run)
{
    for (QChar c : run) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Looks at a node before its children. The pointer leads into the given list and holds only as
// long as that list is unchanged.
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

// A node has either text or tag set, never both by these two factories; isText and isBlock tell
// the kinds apart by that.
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

// Compares exactly, and the parser stores names in lower case, so ask for "viewbox", not
// "viewBox".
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

// Compares whole class names: class "note" does not answer to "no".
bool TNode::has(const QString& className) const
{
    return cls().contains(className);
}

// A "br" has no text and adds nothing, so "a<br>b" gives "ab".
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

std::optional<TicketDoc> parseTicketHtml(const QString& source)
{
    static const QRegularExpression paper(QStringLiteral(R"(@page\{size:(\d+)mm)"));
    static const QRegularExpression direction(QStringLiteral(R"re(<html[^>]*\sdir="rtl")re"));
    // The order of the alternatives matters: a comment is tried first, so one holding ">" is
    // swallowed whole. A "<" that starts none of them is skipped by the search: "a < b" yields "a
    // " and " b". A ">" inside an attribute value would end the tag, so it must be written as an
    // entity.
    static const QRegularExpression token(
        QStringLiteral(R"(<!--[\s\S]*?-->|<![^>]*>|<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>|[^<]+)"));

    // Checked before any pattern runs, so the work below is bounded. The size counts UTF-16 units,
    // and a text of exactly maxDocumentChars still passes.
    if (source.size() > maxDocumentChars)
        throw TicketTooLong("ticket document of " + std::to_string(source.size()) + " characters");
    // Outside text may hold a lone surrogate (a name cut inside an emoji): made valid first, as
    // the patterns below see nothing in invalid text.
    const QString html = PrintDocs::validText(source);

    const QRegularExpressionMatch width = paper.match(html);
    if (!width.hasMatch())
        return std::nullopt;

    TicketDoc doc;
    doc.widthMm = width.captured(1).toInt();
    doc.rtl = direction.match(html).hasMatch();

    // Without a plain "<body>" tag the whole text is read as the body. This is a view into html,
    // which must outlive the loop below.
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
        // Group 2, the tag name, takes part only in a tag, so a start of -1 means a run of text.
        if (m.capturedStart(2) < 0) {
            TNode* top = stack.last();
            if (isWhiteSpaceOnly(whole) && !top->isTag(QLatin1StringView("span"))) {
                // A space between two inline elements stays, one space, as a browser keeps it;
                // around blocks it is nothing.
                if (top->children.isEmpty() || top->children.last().isText() || top->children.last().isBlock())
                    continue;
                top->children.append(TNode::textNode(QStringLiteral(" ")));
                continue;
            }
            // Decoding after the split keeps "&lt;b&gt;" a text that shows "<b>" instead of
            // opening an element.
            top->children.append(TNode::textNode(decodeEntities(whole.toString())));
            continue;
        }
        const QString tag = m.captured(2).toLower();
        if (!m.capturedView(1).isEmpty()) {
            // Searches from the innermost element outwards and closes everything opened inside the
            // match: with body, div and b open, "</div>" leaves only body. Index 0 is never
            // tested, so the root stays on the stack whatever tags come.
            for (qsizetype i = stack.size() - 1; i > 0; --i) {
                if (stack.at(i)->tag == tag) {
                    stack.resize(i);
                    break;
                }
            }
            continue;
        }
        const QStringView attrText = m.capturedView(3);
        const bool opens = !attrText.trimmed().endsWith(u'/') && !isVoidTag(tag);
        // Elements nested deeper than the bound are left out and their content joins the deepest
        // element allowed, so that no reader of the tree recurses without end.
        if (opens && stack.size() > maxDepth)
            continue;
        // The stack counts the root, so it holds at most maxDepth + 1 entries. Void and
        // self-closing elements are not held back by the bound and may sit one level below the
        // deepest open element.
        TNode* top = stack.last();
        top->children.append(TNode::element(tag, readAttributes(attrText)));
        if (opens)
            stack.append(&top->children.last());
    }

    // Elements still open need no closing step, as they already hang in the tree. The stack is not
    // used after this move.
    doc.nodes = std::move(root.children);
    return doc;
}

} // namespace velmora
