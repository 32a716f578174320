#pragma once

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"

#include <QStringList>

namespace velmora::test {

// Reads a ticket document back with the program's own parser, so tests check what the printer
// will lay out rather than the text of the HTML.
struct ReadTicket
{
    TicketDoc doc;

    explicit ReadTicket(const QString& html) : doc{parseTicketHtml(html).value_or(TicketDoc{})} {}

    // Every element with `className` (or every element named `tag` when className is empty),
    // depth first.
    QList<TNode> all(const QString& className, const QString& tag = {}) const
    {
        QList<TNode> found;
        collect(doc.nodes, className, tag, found);
        return found;
    }
    // The plain texts of those elements.
    QStringList texts(const QString& className) const
    {
        QStringList out;
        for (const TNode& node : all(className))
            out.append(node.plain());
        return out;
    }
    // "label|value" of every row as printed (without the invisible isolates around figures), bold
    // rows marked with a leading "*".
    QStringList rows() const
    {
        QStringList out;
        for (const TNode& node : all(QStringLiteral("row"))) {
            QStringList parts;
            for (const TNode& child : node.children)
                parts.append(shown(child));
            out.append((node.has(QStringLiteral("b")) ? QStringLiteral("*") : QString()) + parts.join(u'|'));
        }
        return out;
    }

    // The plain text without the isolates around figures; the no-break space that keeps an amount
    // with its unit reads as a space.
    static QString shown(const TNode& node)
    {
        return withoutMarks(node.plain()).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    }

private:
    static void collect(const QList<TNode>& nodes, const QString& className, const QString& tag, QList<TNode>& found)
    {
        for (const TNode& node : nodes) {
            if (node.isText())
                continue;
            if (className.isEmpty() ? (node.tag && *node.tag == tag) : node.has(className))
                found.append(node);
            collect(node.children, className, tag, found);
        }
    }
};

} // namespace velmora::test
