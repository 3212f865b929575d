// The print window's logic that needs no painter.
#include "core/output/uPrint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <langinfo.h>

#include "core/shell/uText.h"
#include "core/shell/uUtils.h"
#include "core/textfuncs/uPasteFuncs.h"

namespace nolk {

namespace {

enum class TField { PageNum, PageCount, Title, Date, Time, DateTime, TimeDate };

struct TPlaceholder {
    std::u16string_view name; // between the dollar signs
    TField field;
};

// Names that share a prefix, such as DATE and DATETIME, cannot be confused, because a match also
// needs the closing '$' right after the name.
constexpr std::array<TPlaceholder, 7> kPlaceholders = {{
    {u"PAGENUM", TField::PageNum},
    {u"PAGECOUNT", TField::PageCount},
    {u"TITLE", TField::Title},
    {u"DATE", TField::Date},
    {u"TIME", TField::Time},
    {u"DATETIME", TField::DateTime},
    {u"TIMEDATE", TField::TimeDate},
}};

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// The placeholder whose name stands between text[at] == '$' and the next '$'.
const TPlaceholder* PlaceholderAt(std::u16string_view text, size_t at) {
    // Names are tried in table order; the first whose letters match and are followed directly by
    // '$' wins.
    for (const TPlaceholder& p : kPlaceholders) {
        const size_t end = at + 1 + p.name.size();
        // The closing '$' must lie inside text, so a '$' too near the end to hold a name matches
        // nothing.
        if (end >= text.size() || text[end] != u'$')
            continue;
        // Only the text side is upper-cased, so "$pagenum$" and "$PageNum$" both match the
        // upper-case names.
        if (std::equal(p.name.begin(), p.name.end(), text.begin() + at + 1,
                       [](char16_t a, char16_t b) { return a == UpperAscii(b); }))
            return &p;
    }
    return nullptr;
}

std::u16string FieldText(TField field, const TPrintFields& f) {
    switch (field) {
    case TField::PageNum:
        return Utf8ToUtf16(std::to_string(f.PageNum));
    case TField::PageCount:
        return Utf8ToUtf16(std::to_string(f.PageCount));
    case TField::Title:
        return f.Title;
    case TField::Date:
        return f.Date;
    case TField::Time:
        return f.Time;
    case TField::DateTime:
        // The date comes first, then the time, joined by one space; TimeDate below puts them the
        // other way round.
        return f.Date + u' ' + f.Time;
    case TField::TimeDate:
        return f.Time + u' ' + f.Date;
    }
    return {};
}

// A page number as the boxes hold it: digits with an optional sign, blanks around them allowed.
std::optional<int> ReadPageNumber(std::u16string_view text) {
    // Only spaces are trimmed; a tab or any other blank makes the number unreadable.
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit allows 2147483648 only for a negative number, so "-2147483648" reads as the
        // smallest int and "2147483648" is refused. Checking after each digit stops value from
        // growing past long long.
        if (value > 2147483647LL + (negative ? 1 : 0))
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

int Dots(double millimetres, double dotsPerMm) {
    // Rounds to the nearest dot: 25 mm at 11.811 dots per mm (300 dpi) is 295.275, which gives
    // 295.
    return static_cast<int>(std::lround(millimetres * dotsPerMm));
}

} // namespace

std::u16string PrintTitle(std::u16string_view documentPath) {
    return ShortFileName(documentPath, kPrintTitleLength);
}

void SetPrintDateTime(TPrintFields& fields, const std::tm& t) {
    // The formats come from the current locale's LC_TIME setting, so dates and times print the way
    // the system shows them.
    fields.Date = FormatTime(nl_langinfo(D_FMT), t);
    fields.Time = FormatTime(nl_langinfo(T_FMT), t);
}

std::u16string ExpandPrintText(std::u16string_view text, const TPrintFields& fields) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t dollar = text.find(u'$', i);
        if (dollar == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, dollar - i));
        // A matched placeholder is replaced and both of its dollar signs skipped. Any other '$' is
        // copied and the scan resumes right after it, so "$$PAGENUM$" on page 3 gives "$3".
        if (const TPlaceholder* p = PlaceholderAt(text, dollar)) {
            out += FieldText(p->field, fields);
            i = dollar + p->name.size() + 2;
        } else {
            out += u'$';
            i = dollar + 1;
        }
    }
    return out;
}

std::optional<TPageRange> ParsePageRange(std::u16string_view begin, std::u16string_view end) {
    const std::optional<int> first = ReadPageNumber(begin);
    const std::optional<int> last = ReadPageNumber(end);
    // Both boxes must hold a number; this step does not check that first comes before last.
    if (!first || !last)
        return std::nullopt;
    return TPageRange{*first, *last};
}

TPageRange ClipPageRange(TPageRange range, int pageCount) {
    // Pages are numbered from 1, and {1, 0} stands for no pages. Otherwise the range is clipped to
    // the document, so 0..50 with 12 pages gives 1..12.
    if (range.Empty() || pageCount < 1)
        return TPageRange{1, 0};
    return TPageRange{std::max(range.First, 1), std::min(range.Last, pageCount)};
}

int ZoomIn(int scale) {
    // Doubling and halving stay within the preview's limits; a scale already at a limit stays
    // there.
    return std::clamp(scale * 2, kPreviewZoomMin, kPreviewZoomMax);
}

int ZoomOut(int scale) {
    return std::clamp(scale / 2, kPreviewZoomMin, kPreviewZoomMax);
}

std::u16string PageStatusText(int page, int pageCount) {
    return u"Страница " + Utf8ToUtf16(std::to_string(page)) + u" из " +
           Utf8ToUtf16(std::to_string(pageCount));
}

std::u16string ZoomStatusText(int scale) {
    return u"Масштаб: " + Utf8ToUtf16(std::to_string(scale));
}

int RowsPerPage(int bodyHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 1;
    // A page holds at least one row even when the body is shorter than a row; for example, 1000
    // dots over 45-dot rows gives 22.
    return std::max(1, bodyHeight / rowHeight);
}

std::vector<TPageStart> Paginate(std::span<const int> lineRows, int rowsPerPage) {
    rowsPerPage = std::max(1, rowsPerPage);
    // There is always a first page, starting at the first row of the first line, so an empty
    // document still has one page.
    std::vector<TPageStart> pages{TPageStart{}};
    int used = 0; // rows already on the last page
    for (size_t line = 0; line < lineRows.size(); ++line) {
        // A line reported with no rows still takes one row.
        const int rows = std::max(1, lineRows[line]);
        int row = 0;
        while (row < rows) {
            if (used == rowsPerPage) {
                pages.push_back({line, row});
                used = 0;
            }
            // A line taller than the space left is split: part of it finishes this page and the
            // rest starts the next.
            const int take = std::min(rows - row, rowsPerPage - used);
            row += take;
            used += take;
        }
    }
    return pages;
}

TPageLayout ComputePageLayout(int paperWidth, int paperHeight, double dotsPerMm,
                              const TPrintMargins& margins, int headerHeight, int footerHeight) {
    TPageLayout layout;
    TPrintRect& body = layout.Body;
    body.Left = Dots(margins.Left, dotsPerMm);
    // The body keeps at least one dot of width even when the left and right margins overlap.
    body.Right = std::max(body.Left + 1, paperWidth - Dots(margins.Right, dotsPerMm));
    const int indent = Dots(kHFTextIndentMm, dotsPerMm);
    const int gap = Dots(kHFInternalMarginMm, dotsPerMm);

    TPrintRect& header = layout.Header;
    header.Left = body.Left + indent;
    // The header and footer are inset from both body edges by the text indent, and their width
    // never goes below zero.
    header.Right = std::max(header.Left, body.Right - indent);
    header.Top = Dots(kHeaderMarginMm, dotsPerMm);
    header.Bottom = header.Top + std::max(0, headerHeight);

    TPrintRect& footer = layout.Footer;
    footer.Left = header.Left;
    footer.Right = header.Right;
    footer.Bottom = paperHeight - Dots(kFooterMarginMm, dotsPerMm);
    footer.Top = footer.Bottom - std::max(0, footerHeight);

    body.Top = Dots(margins.Top, dotsPerMm);
    // The body moves below the header plus a gap only when there is a header; without one, the top
    // margin alone decides.
    if (headerHeight > 0)
        body.Top = std::max(body.Top, header.Bottom + gap);
    body.Bottom = paperHeight - Dots(margins.Bottom, dotsPerMm);
    if (footerHeight > 0)
        body.Bottom = std::min(body.Bottom, footer.Top - gap);
    // Keeps the body at least one dot high when the header, footer and margins leave no room.
    body.Bottom = std::max(body.Bottom, body.Top + 1);
    return layout;
}

} // namespace nolk
