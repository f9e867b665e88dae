#include "colour/colourline.h"

#include "colour/colourstage.h"
#include "compose/makebanner.h"
#include "draw/rendertext.h"

namespace kavelo {

ColouredBanner colouredLine(WorkBitmap &redrawn, FontContext &fonts, const BannerRequest &otherPenRequest,
                            const CellStrings &cells, const ColourSource &source, const QString &text,
                            const PixelView &pixels, const TrimRect &area, const QStringList &plain)
{
    RenderText(redrawn, fonts, text, otherPenRequest.font, drawStyleOf(otherPenRequest));
    const ModeSpec &mode = *modeAt(otherPenRequest.modeIndex);
    ColouredBanner banner =
        colourCells(colourInk(pixels, redrawn.view(), area, source), plain, mode, cells.dot, cells.space);
    if (!mode.usesDotSpace()) {
        const QString blank(QChar(mode.blank()));
        for (ColouredRow &row : banner.rows) {
            for (ColouredCell &cell : row) {
                if (cell.text == blank)
                    cell.text = cells.blank;
            }
        }
    }
    return banner;
}

} // namespace kavelo
