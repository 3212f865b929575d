// Laying out and painting the printed pages.
#include "output/uPrintEngine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCharFormat>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/documents/uEncUtf8.h"
#include "core/output/uExportTokens.h"

namespace nolk {
namespace {

using Sci = QsciScintillaBase;

// A millimetre of the engine's set-up, and a pixel of the 96-dot screen the pixel sizes of the
// fixed set-up are given in.
constexpr double kMmPerInch = 25.4;
constexpr double kScreenDpi = 96;
// At the 96-dot screen this is 13 * 72 / 96 = 9.75 pt; at 1200 dpi DeviceFont turns it into
// lround(162.5) = 163 device pixels.
constexpr int kHeaderFontPixels = 13;
// The quick test keeps a little room, so rounding never lets a line run past the margin.
constexpr double kFitSlack = 0.98;
// Latin, Greek and Cyrillic: scripts drawn glyph by glyph, without shaping.
constexpr int kQuickChars = 0x530;

// The editor's text read in place, not copied; PrintLine fetches it again after its styled-text
// call rather than keep an older pointer.
const char* EditorText(QsciScintilla* editor) {
    return static_cast<const char*>(editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
}

// The formats of each style: the lexer's bold, italic, underline and strike-out, and its
// colours in colour printing (else black).
QTextCharFormat StyleFormat(const QsciLexer& lexer, int style, bool colour) {
    QTextCharFormat format;
    // Only bold, italic, underline and strike-out are taken from the style's font; family and size
    // come from ABodyFont set on the layout, so every style keeps the same row height and
    // advances.
    const QFont font = lexer.font(style);
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    format.setForeground(colour ? lexer.color(style) : QColor(Qt::black));
    // The editor's own background is left to the white paper; only a style's own shows.
    if (colour && lexer.paper(style) != lexer.defaultPaper())
        format.setBackground(lexer.paper(style));
    return format;
}

// Counts decimal digits, at least one: 7 gives 1, 1234 gives 4; used to size the line-number
// gutter.
int Digits(int number) {
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

// A font of the given point size sized in device pixels: the same metrics on the printer and,
// scaled, in the preview.
QFont DeviceFont(QFont font, double points, int resolution) {
    // Points to device pixels, at least 1: 10 pt at 1200 dpi is 10 * 1200 / 72 = 166.7, so 167 px.
    font.setPixelSize(std::max(1, int(std::lround(points * resolution / 72.0))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A pixel-sized font is read at 96 dpi (16 px gives 12 pt); a font with neither size falls back to
// 10 pt.
double FontPoints(const QFont& font) {
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / kScreenDpi : 10;
}

} // namespace

TPrintEngine::TPrintEngine() {
    // The date and time fields are set once, when the engine is made; SetTime can replace them
    // later.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SetTime(local);
}

// Builds ALines: one entry per printed line with its byte range and its 1-based number; the first
// and last ranges are clipped to the selection when selectionOnly is set.
void TPrintEngine::SetSource(QsciScintilla* editor, bool selectionOnly) {
    AEditor = editor;
    ALines.clear();
    // Invalidated before the null check, so clearing the source also drops the old pages.
    Invalidate();
    if (!editor)
        return;
    const long lines = editor->SendScintilla(Sci::SCI_GETLINECOUNT);
    long first = 0, last = lines - 1;
    long selFrom = 0, selTo = editor->SendScintilla(Sci::SCI_GETLENGTH);
    if (selectionOnly) {
        selFrom = editor->SendScintilla(Sci::SCI_GETSELECTIONSTART);
        selTo = editor->SendScintilla(Sci::SCI_GETSELECTIONEND);
        first = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, selFrom);
        last = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, selTo);
        // A selection that ends where a line begins does not take that line.
        if (last > first && editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, last) == selTo)
            --last;
    }
    ALines.reserve(size_t(last - first + 1));
    for (long line = first; line <= last; ++line) {
        const long from = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        const long to = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        ALines.push_back({std::max(from, selFrom), std::min(to, selTo), int(line + 1)});
    }
}

// No Invalidate: the title changes no row or page count, only the expanded header and footer text
// and the document name.
void TPrintEngine::SetTitle(const QString& title) {
    ATitle = title;
    AFields.Title = title.toStdU16String();
}

// This setter and the ones after it mark the layout stale, so the next PageCount, PaperSize or
// PaintPage lays the pages out again.
void TPrintEngine::SetHeader(const QString& text) {
    AHeader = text;
    Invalidate();
}

void TPrintEngine::SetFooter(const QString& text) {
    AFooter = text;
    Invalidate();
}

void TPrintEngine::SetMargins(const TPrintMargins& margins) {
    AMargins = margins;
    Invalidate();
}

void TPrintEngine::SetOptions(const TPrintOptions& options) {
    AOptions = options;
    Invalidate();
}

void TPrintEngine::SetPrinter(QPrinter* printer) {
    APrinter = printer;
    Invalidate();
}

// Changes only the expanded fields, never the rows, so the layout stays valid.
void TPrintEngine::SetTime(const std::tm& time) {
    SetPrintDateTime(AFields, time);
}

// Lays out on demand; the count is cached until a setter invalidates it.
int TPrintEngine::PageCount() {
    Paginate();
    return int(APages.size());
}

QSize TPrintEngine::PaperSize() {
    Paginate();
    return APaper;
}

void TPrintEngine::SetupFonts() {
    if (APrinter) {
        AResolution = APrinter->resolution();
        APaper = APrinter->paperRect(QPrinter::DevicePixel).size().toSize();
    } else {
        // Without a printer, an A4 sheet at 1200 dpi is assumed, so page counts can still be
        // given.
        AResolution = 1200;
        APaper = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                     .fullRectPixels(AResolution)
                     .size();
    }
    QFont base(QStringLiteral("Courier New"), 10);
    ATabWidth = 8;
    if (AEditor) {
        base = AEditor->lexer() ? AEditor->lexer()->defaultFont() : AEditor->font();
        // At least 1, so the tab-stop modulo in PrintLine never divides by zero.
        ATabWidth = std::max(1, AEditor->tabWidth());
    }
    ABodyFont = DeviceFont(base, FontPoints(base), AResolution);
    AHeaderFont = DeviceFont(QFont(QStringLiteral("Arial")), kHeaderFontPixels * 72.0 / kScreenDpi,
                             AResolution);
    const QFontMetricsF metrics(ABodyFont);
    // Every row, of any style, gets this same whole-pixel height, at least 1.
    ARowHeight = std::max(1, int(std::ceil(metrics.lineSpacing())));
    // Advances are measured once for characters below 0x530; entries below 0x20 stay 0, since
    // QuickRows refuses those characters.
    AAdvances.assign(kQuickChars, 0);
    for (int c = 0x20; c < kQuickChars; ++c)
        AAdvances[size_t(c)] = metrics.horizontalAdvance(QChar(c));
}

// Order matters: fonts and paper first, then header and footer heights, the page layout, the
// gutter, the text width, each line's row count and last the page starts.
void TPrintEngine::Paginate() {
    if (APaginated)
        return;
    SetupFonts();
    // An empty header or footer is given height 0.
    const int headerHeight =
        AHeader.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(AHeaderFont).height()));
    const int footerHeight =
        AFooter.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(AHeaderFont).height()));
    ALayout = ComputePageLayout(APaper.width(), APaper.height(), AResolution / kMmPerInch, AMargins,
                                headerHeight, footerHeight);
    AGutter = 0;
    if (AOptions.LineNumbers && !ALines.empty()) {
        const QFontMetricsF metrics(ABodyFont);
        AGutter = int(std::ceil((Digits(ALines.back().Number) + 1) *
                                metrics.horizontalAdvance(QLatin1Char('0'))));
    }
    ATextWidth = std::max(1, ALayout.Body.Width() - AGutter);
    ARowsPerPage = nolk::RowsPerPage(ALayout.Body.Height(), ARowHeight);
    // Without wrapping every line is one row; with it LineRows counts them the way LayoutRows will
    // break them.
    std::vector<int> rows(ALines.size(), 1);
    if (AOptions.LineWrap)
        for (size_t line = 0; line < ALines.size(); ++line)
            rows[line] = LineRows(line);
    APages = nolk::Paginate(rows, ARowsPerPage);
    APaginated = true;
}

// Converts a line's UTF-8 bytes to UTF-16 with tabs expanded, and when styled also gives one
// format run per stretch of equal style.
TPrintLine TPrintEngine::PrintLine(size_t line, bool styled) const {
    TPrintLine out;
    if (!AEditor || line >= ALines.size())
        return out;
    const TSourceLine& source = ALines[line];
    const size_t size = size_t(std::max(0L, source.To - source.From));
    const char* text = EditorText(AEditor) + source.From;
    QsciLexer* lexer = AEditor->lexer();
    // Styling is used only with highlighting on, a lexer present and a non-empty line.
    styled = styled && AOptions.UseHigh && lexer && size > 0;
    std::string styles;
    if (styled) {
        const long endStyled = AEditor->SendScintilla(Sci::SCI_GETENDSTYLED);
        // The editor colours lazily; only the part up to this line's end that is still unstyled is
        // coloured.
        if (endStyled < source.To)
            AEditor->SendScintilla(Sci::SCI_COLOURISE, endStyled, source.To);
        // Characters and styles in turn, two zeros after them.
        std::string buffer(2 * size + 2, '\0');
        AEditor->SendScintilla(Sci::SCI_GETSTYLEDTEXT, source.From, source.To, buffer.data());
        styles.resize(size);
        // Style bytes sit at the odd positions of the character/style pairs.
        for (size_t i = 0; i < size; ++i)
            styles[i] = buffer[2 * i + 1];
        text = EditorText(AEditor) + source.From;
    }
    const std::string_view bytes(text, size);
    out.Text.reserve(qsizetype(size));
    std::vector<unsigned char> unitStyles;
    if (styled)
        unitStyles.reserve(size);
    for (size_t at = 0; at < size;) {
        size_t length = 1;
        const char32_t c = DecodeUtf8(bytes, at, length);
        // A multi-byte character takes the style of its first byte.
        const unsigned char style = styled ? static_cast<unsigned char>(styles[at]) : 0;
        const qsizetype before = out.Text.size();
        if (c == U'\t') {
            // Tab stops are counted in UTF-16 units of the built text: with width 8 and 3 units
            // before, 5 spaces; with 8 before, 8 spaces.
            const qsizetype spaces = ATabWidth - before % ATabWidth;
            out.Text.append(QString(spaces, QLatin1Char(' ')));
        } else if (c < 0x10000) {
            out.Text.append(QChar(char16_t(c)));
        } else {
            out.Text.append(QChar(QChar::highSurrogate(c)));
            out.Text.append(QChar(QChar::lowSurrogate(c)));
        }
        if (styled)
            unitStyles.insert(unitStyles.end(), size_t(out.Text.size() - before), style);
        at += length;
    }
    if (styled) {
        // One format per style number, built the first time it appears on this line; the style is
        // a byte, so 256 slots.
        std::array<std::unique_ptr<QTextCharFormat>, 256> formats;
        for (size_t i = 0; i < unitStyles.size();) {
            size_t end = i + 1;
            while (end < unitStyles.size() && unitStyles[end] == unitStyles[i])
                ++end;
            std::unique_ptr<QTextCharFormat>& format = formats[unitStyles[i]];
            if (!format)
                format = std::make_unique<QTextCharFormat>(
                    StyleFormat(*lexer, unitStyles[i], AOptions.ColorPrint));
            // Equal neighbouring styles are merged: unit styles 1,1,2 give runs (0,2) and (2,1).
            out.Formats.append({int(i), int(end - i), *format});
            i = end;
        }
    }
    return out;
}

// Greedy word wrap from the advance table; rows gets the starting index of each row. Returns false
// for any character below 0x20 or at 0x530 and above, leaving the break to the text layout.
bool TPrintEngine::QuickRows(const QString& text, std::vector<int>& rows) const {
    rows.assign(1, 0);
    const double room = ATextWidth * kFitSlack;
    double width = 0;      // of the current row
    int breakAt = -1;      // where the row may end: after its last blank
    double breakWidth = 0; // of what follows that blank
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || c >= kQuickChars)
            return false;
        const double advance = AAdvances[c];
        if (c == u' ') { // a blank may stand past the margin; the row ends after it
            width += advance;
            breakAt = i + 1;
            breakWidth = 0;
            continue;
        }
        // A row always keeps at least one character. Example with advances of 10 and room 49: in
        // "aaa bbb" the first b would make 50, so the row breaks after the blank and rows is {0,
        // 4}.
        if (width + advance > room && i > rows.back()) {
            // A break after a blank carries the width of what followed it into the new row; with
            // no blank the row is cut at this character.
            if (breakAt > rows.back() && breakAt <= i) {
                rows.push_back(breakAt);
                width = breakWidth;
            } else {
                rows.push_back(i);
                width = 0;
            }
            breakAt = -1;
        }
        width += advance;
        breakWidth += advance;
    }
    return true;
}

// Rows are placed at fixed multiples of ARowHeight. When wrapping and QuickRows succeeded, each
// row is given exactly its counted columns, so painting breaks where Paginate counted.
void TPrintEngine::LayoutRows(QTextLayout& layout, const TPrintLine& line) const {
    layout.setText(line.Text);
    layout.setFont(ABodyFont);
    layout.setFormats(line.Formats);
    std::vector<int> rows;
    const bool quick = QuickRows(line.Text, rows);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(AOptions.LineWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                         : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        // Without wrapping one line overflows the width and is clipped by PaintPage; when the
        // quick count failed, Qt breaks by width.
        if (!AOptions.LineWrap || !quick)
            textLine.setLineWidth(ATextWidth);
        else if (size_t(row) + 1 < rows.size())
            textLine.setNumColumns(rows[size_t(row) + 1] - rows[size_t(row)]);
        else
            textLine.setNumColumns(int(line.Text.size()) - rows.back());
        textLine.setPosition(QPointF(0, double(row) * ARowHeight));
    }
    layout.endLayout();
}

// Tries the cheap unstyled count first; only text the quick test refuses is laid out with its
// formats.
int TPrintEngine::LineRows(size_t line) {
    TPrintLine text = PrintLine(line, false);
    std::vector<int> rows;
    if (QuickRows(text.Text, rows))
        return int(rows.size());
    // Scripts that need shaping: the rows as the text layout breaks them, with the formats
    // that may widen the text.
    text = PrintLine(line, true);
    QTextLayout layout;
    LayoutRows(layout, text);
    // At least one row, so an empty line still takes a row on the page.
    return std::max(1, layout.lineCount());
}

// Expands the fields with this page's number and the page count, then draws one left-aligned line,
// cut with an ellipsis to the box width. PaintPage paginates first, so the count is current.
void TPrintEngine::PaintHeaderFooter(QPainter& painter, const TPrintRect& rect, const QString& text,
                                     int page) {
    if (text.isEmpty() || rect.Height() <= 0)
        return;
    TPrintFields fields = AFields;
    fields.PageNum = page;
    fields.PageCount = int(APages.size());
    const QString expanded =
        QString::fromStdU16String(ExpandPrintText(text.toStdU16String(), fields));
    painter.setFont(AHeaderFont);
    const QRect box(rect.Left, rect.Top, rect.Width(), rect.Height());
    const QString shown =
        QFontMetricsF(AHeaderFont).elidedText(expanded, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TPrintEngine::PaintPage(QPainter& painter, int page) {
    Paginate();
    page = std::clamp(page, 1, int(APages.size()));
    painter.save();
    painter.setPen(Qt::black);
    PaintHeaderFooter(painter, ALayout.Header, AHeader, page);
    PaintHeaderFooter(painter, ALayout.Footer, AFooter, page);
    // A page may begin inside a wrapped line; start.Row is the row of that line where it picks up.
    const TPageStart start = APages[size_t(page - 1)];
    const int textLeft = ALayout.Body.Left + AGutter;
    int y = ALayout.Body.Top;
    int rowsLeft = ARowsPerPage;
    painter.setFont(ABodyFont);
    for (size_t line = start.Line; line < ALines.size() && rowsLeft > 0; ++line) {
        const int firstRow = line == start.Line ? start.Row : 0;
        QTextLayout layout;
        LayoutRows(layout, PrintLine(line, true));
        // The rows this line still has, capped by the rows left on the page: a 5-row line resumed
        // at row 3 gives 2.
        const int take = std::min(std::max(1, layout.lineCount()) - firstRow, rowsLeft);
        if (take <= 0)
            break;
        // The number goes only on a line's first row, right-aligned in the gutter less an eighth:
        // an 80-pixel gutter gives a 70-pixel box.
        if (AGutter > 0 && firstRow == 0)
            painter.drawText(QRect(ALayout.Body.Left, y, AGutter - AGutter / 8, ARowHeight),
                             Qt::AlignRight | Qt::AlignTop, QString::number(ALines[line].Number));
        // A line without wrapping ends at the right margin.
        painter.save();
        painter.setClipRect(QRect(textLeft, y, ATextWidth, take * ARowHeight), Qt::IntersectClip);
        // Only the rows of this page: clipped text would still be in the printer's output.
        const QPointF origin(textLeft, y - double(firstRow) * ARowHeight);
        for (int row = firstRow; row < firstRow + take && row < layout.lineCount(); ++row)
            layout.lineAt(row).draw(&painter, origin);
        painter.restore();
        y += take * ARowHeight;
        rowsLeft -= take;
    }
    painter.restore();
}

// Binds the engine to this printer, so pages are laid out at its resolution. Returns false for an
// empty range, fewer than one copy, or a painter or page failure.
bool TPrintEngine::Print(QPrinter& printer, TPageRange range, int copies) {
    SetPrinter(&printer);
    range = ClipPageRange(range, PageCount());
    if (range.Empty() || copies < 1)
        return false;
    printer.setCopyCount(1); // the copies are painted here, the same on every printer
    printer.setDocName(ATitle);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = range.First; page <= range.Last; ++page) {
            // A new page only between pages, never before the first.
            if (!first && !printer.newPage()) {
                painter.end();
                return false;
            }
            first = false;
            PaintPage(painter, page);
        }
    return painter.end();
}

namespace {
// Keeps one printer as a child of the owner, found again by its object name, so its settings
// outlive each print window.
class TPrinterHolder : public QObject {
public:
    explicit TPrinterHolder(QObject* owner)
        : QObject(owner), APrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
        setObjectName(QStringLiteral("ProgramPrinter"));
        // The engine places everything itself from the paper's corner.
        APrinter->setFullPage(true);
        // With no printer installed, output goes to PDF.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            APrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    QPrinter& Printer() { return *APrinter; }

private:
    std::unique_ptr<QPrinter> APrinter;
};
} // namespace

// Returns the owner's printer, making it on the first call; the cast relies on the only direct
// child with this name being a TPrinterHolder.
QPrinter& ProgramPrinter(QObject* owner) {
    auto* holder = static_cast<TPrinterHolder*>(
        owner->findChild<QObject*>(QStringLiteral("ProgramPrinter"), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new TPrinterHolder(owner);
    return holder->Printer();
}

} // namespace nolk
