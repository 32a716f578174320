#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One node of a parsed ticket document: a text, or an element with its attributes and children.
struct TNode
{
    // The text of a text node, entities decoded and not trimmed; none for an element.
    std::optional<QString> text;
    // The lower-case tag name of an element; none for a text node.
    std::optional<QString> tag;
    // Lower-case attribute names and decoded values, in first-seen order; a repeated name keeps its
    // last value.
    QList<QPair<QString, QString>> attrs;
    QList<TNode> children;

    static TNode textNode(QString text);
    static TNode element(QString tag, QList<QPair<QString, QString>> attrs = {});

    bool isText() const { return text.has_value(); }
    bool isTag(QLatin1StringView name) const { return tag && *tag == name; }
    // The value of an attribute, none when absent.
    std::optional<QString> attr(const QString& name) const;
    // The class names: the class attribute split at white space.
    QStringList cls() const;
    bool has(const QString& className) const;
    // The text of the node and its descendants, joined without separator.
    QString plain() const;
    // "div", "hr" and "img" elements stand on lines of their own.
    bool isBlock() const;
};

// A ticket document read back from its HTML: the paper width, the direction and the body's nodes.
struct TicketDoc
{
    int widthMm{80};
    bool rtl{false};
    QList<TNode> nodes;

    // The "src" of the first logo image (depth first); none when there is none or it has no src.
    std::optional<QString> logoUrl() const;
};

// Reads one of the program's own ticket documents back into a node tree. Gives none when the text
// has no "@page{size:<digits>mm" rule: it is not a ticket document, and is printed another way.
// Malformed input never fails: unmatched closing tags are ignored, open elements close at the end,
// stray "<" characters vanish, a lone surrogate reads as U+FFFD, and elements nested deeper than
// maxDepth hold their content at that depth. Named and numeric character references are decoded.
// Throws TicketTooLong for a text over maxDocumentChars.
std::optional<TicketDoc> parseTicketHtml(const QString& html);

// The bounds of the reader: nesting of elements below the body, and the length of a document (the
// longest day's report is a few tens of thousands of characters).
inline constexpr qsizetype maxDepth = 24;
inline constexpr qsizetype maxDocumentChars = 512 * 1024;

} // namespace velmora
