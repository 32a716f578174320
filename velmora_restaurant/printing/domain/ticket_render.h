#pragma once

#include "velmora_restaurant/printing/domain/ticket_bitmap.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <optional>

class QPainter;

namespace velmora {

struct TicketDoc;
struct TNode;

// Lays a parsed ticket out with the look of the ticket style sheet (fixed sizes per class, no
// browser engine) and paints it off screen at 203 dots per inch: an 80 mm ticket is 576 pixels
// wide, a 58 mm ticket 400. Arabic is shaped and ordered right to left by Qt's text layout;
// amounts, numbers and codes stay left-to-right islands. Runs on any thread (the print worker
// prints; the receipt preview draws on the UI thread), one ticket at a time per thread.
class TicketRender
{
public:
    TicketRender() = delete;

    // Logical pixels (96 per inch) in one millimetre, and device pixels per logical pixel.
    static constexpr double pxPerMm = 96.0 / 25.4;
    static constexpr double deviceRatio = 203.0 / 96.0;

    // One dark run of a QR code: `w` modules in row `y` from column `x`.
    struct QrRun
    {
        int x{0};
        int y{0};
        int w{0};
    };
    struct QrRuns
    {
        int modules{0};
        QList<QrRun> runs;
    };

    // The content width of a paper width, in logical pixels (4 mm margins on each side).
    static double contentWidth(int widthMm);

    // The longest ticket printed, in millimetres of paper: beyond it rendering throws TicketTooLong.
    static constexpr double maxLengthMm = 2000;

    // The ticket on an opaque white background, its width the content width and its height the
    // content's own, at 203 dpi. `logo` is drawn for every logo image (none skips them). Throws
    // TicketTooLong for a ticket over maxLengthMm.
    static QImage renderTicketImage(const TicketDoc& doc, const std::optional<QImage>& logo);

    // The same ticket reduced to the printer's bitmap (ticketBitmap, printable width `widthMm` - 8),
    // painted on a canvas that the calling thread keeps for its next ticket.
    static TicketBitmap renderTicketBitmap(const TicketDoc& doc, const std::optional<QImage>& logo);

    // Paints the same ticket with `painter`, from its top left corner at 203 dpi, for whoever reads
    // what a ticket prints rather than its dots; gives the size it takes in device pixels.
    static QSize paintTicket(const TicketDoc& doc, const std::optional<QImage>& logo, QPainter& painter);

    // Loads the typefaces and weights that tickets use into the calling thread's font caches, so
    // that its first ticket does not pay for them.
    static void warmUp();

    // The module count ("viewBox" "0 0 n n") and dark runs ("M x yhw" in the path data) of one of
    // our QR pictures; none when either is missing.
    static std::optional<QrRuns> qrFromSvg(const TNode& svg);
};

} // namespace velmora
