// Print preview and printing without a painter: the title, header and footer placeholders, the
// page range, the preview's zoom steps and status texts, pagination and the page layout.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolk {

// Messages and formats of the print window.
inline constexpr std::u16string_view kInvalidPrintRange = u"Неверный диапазон печати";
inline constexpr std::u16string_view kPrinterPropertiesError =
    u"Ошибка в получении свойств принтера";

// The title the header and footer show as $TITLE$: the document's file name without its folder,
// shortened to 25 characters, "..." and its extension.
inline constexpr int kPrintTitleLength = 25;
std::u16string PrintTitle(std::u16string_view documentPath);

// What the placeholders stand for on one page.
struct TPrintFields {
    int PageNum = 1;
    int PageCount = 1;
    std::u16string Title;
    std::u16string Date; // the locale's date format
    std::u16string Time; // the locale's time format
};

// The date and time of t in the user's locale (the C library's LC_TIME formats D_FMT and T_FMT,
// as the paste functions use them).
void SetPrintDateTime(TPrintFields& fields, const std::tm& t);

// A header or footer text with $PAGENUM$, $PAGECOUNT$, $TITLE$, $DATE$, $TIME$, $DATETIME$ (date,
// space, time) and $TIMEDATE$ (time, space, date) filled in, letters in any case. Other text, and
// the values put in, stay as they are.
std::u16string ExpandPrintText(std::u16string_view text, const TPrintFields& fields);

// Pages begin to end, 1-based, as "Страницы" gives them.
struct TPageRange {
    int First = 1;
    int Last = 0;
    bool Empty() const { return First > Last; }
    int Count() const { return Empty() ? 0 : Last - First + 1; }
};

// Reads the two page boxes; nothing when either is not an integer (an empty box included): then
// "Неверный диапазон печати" is shown and nothing printed.
std::optional<TPageRange> ParsePageRange(std::u16string_view begin, std::u16string_view end);
// The pages of range that the document has; empty when begin is after end or no page is inside.
TPageRange ClipPageRange(TPageRange range, int pageCount);

// The preview's scale: it starts at 50 percent; a left click doubles it up to 400, any other
// button halves it (integer division) down to 25.
inline constexpr int kPreviewZoomStart = 50;
inline constexpr int kPreviewZoomMin = 25;
inline constexpr int kPreviewZoomMax = 400;
int ZoomIn(int scale);
int ZoomOut(int scale);

// The status bar labels: "Страница %d из %d" and "Масштаб: %d".
std::u16string PageStatusText(int page, int pageCount);
std::u16string ZoomStatusText(int scale);

// Where a page starts: the document line (0-based, in the printed lines) and that line's first
// row (of its wrapped rows) on the page.
struct TPageStart {
    size_t Line = 0;
    int Row = 0;
    bool operator==(const TPageStart&) const = default;
};

// How many rows a page's body holds; at least one, so every row lands on some page.
int RowsPerPage(int bodyHeight, int rowHeight);

// The pages of a document whose lines take lineRows[i] rows each (a line counts as one row at
// least), rowsPerPage to a page; a long line continues on the next page. Linear in the number of
// lines; an empty document has one empty page. The page count is the size of the result.
std::vector<TPageStart> Paginate(std::span<const int> lineRows, int rowsPerPage);

// The engine's fixed set-up, in millimetres: the header's top and the footer's bottom from the
// paper's edge, the header and footer texts' indent from the left and right margins, and the gap
// between them and the body.
inline constexpr double kHeaderMarginMm = 15;
inline constexpr double kFooterMarginMm = 15;
inline constexpr double kHFTextIndentMm = 2;
inline constexpr double kHFInternalMarginMm = 0.5;

struct TPrintRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // device units; Right and Bottom exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPrintRect&) const = default;
};

struct TPrintMargins {
    int Left = 20, Right = 20, Top = 20, Bottom = 20; // millimetres
};

struct TPageLayout {
    TPrintRect Header; // one line of header text
    TPrintRect Footer; // one line of footer text
    TPrintRect Body;   // the document's rows
};

// Places header, body and footer on a paper of paperWidth x paperHeight device units at
// dotsPerMm: the body within the margins, but never over the header or footer line (the
// header's text takes headerHeight, the footer's footerHeight; 0 for no text). The body keeps
// at least one unit of height.
TPageLayout ComputePageLayout(int paperWidth, int paperHeight, double dotsPerMm,
                              const TPrintMargins& margins, int headerHeight, int footerHeight);

} // namespace nolk
