// The print engine: a document's lines laid out on pages and painted with QPainter, the same
// painting for the preview and the printer.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <ctime>
#include <vector>

#include "core/output/uPrint.h"

class QObject;
class QPainter;
class QPrinter;
class QsciScintilla;

namespace nolk {

struct TPrintOptions {
    bool UseHigh = true;      // print with the highlighter's fonts
    bool LineWrap = true;     // wrap long lines
    bool LineNumbers = false; // print line numbers
    bool ColorPrint = false;  // print in the highlighter's colours, else black
};

// What the engine paints: one document line, tabs expanded, with the formats of its styles.
struct TPrintLine {
    QString Text;
    QList<QTextLayout::FormatRange> Formats;
};

class TPrintEngine {
public:
    TPrintEngine();

    // The editor whose lines print; with selectionOnly only its selected text. The editor must
    // not change while the engine uses it.
    void SetSource(QsciScintilla* editor, bool selectionOnly);
    void SetTitle(const QString& title);
    // The one header and the one footer line; empty for none.
    void SetHeader(const QString& text);
    void SetFooter(const QString& text);
    QString Header() const { return AHeader; }
    QString Footer() const { return AFooter; }
    void SetMargins(const TPrintMargins& margins);
    TPrintMargins Margins() const { return AMargins; }
    void SetOptions(const TPrintOptions& options);
    TPrintOptions Options() const { return AOptions; }
    // The paper, orientation and resolution come from printer; call again after they change.
    void SetPrinter(QPrinter* printer);
    // The time the date and time placeholders show.
    void SetTime(const std::tm& time);

    // Pagination runs once after a change, on the first question that needs it.
    int PageCount();
    // The paper in the engine's device units, and those units per inch.
    QSize PaperSize();
    int Resolution() const { return AResolution; }
    // Body rows on a page.
    int RowsPerPage() {
        Paginate();
        return ARowsPerPage;
    }
    // Paints a page (1-based) with the painter's origin at the paper's corner, in device units.
    void PaintPage(QPainter& painter, int page);
    // Prints pages range (limited to those that exist), copies times in order; false when there
    // is no page in range or the printer cannot be opened. The printer must be the engine's.
    bool Print(QPrinter& printer, TPageRange range, int copies);

    // A line of the source (0-based) as it prints.
    TPrintLine PrintLine(size_t line, bool styled) const;
    size_t LineCount() const { return ALines.size(); }

private:
    struct TSourceLine {
        long From = 0; // byte positions in the editor
        long To = 0;
        int Number = 0; // 1-based document line
    };
    void Invalidate() { APaginated = false; }
    void Paginate();
    void SetupFonts();
    int LineRows(size_t line);
    // Where the rows of a wrapped line begin, from the characters' advances; false for text
    // that needs shaping (then the text layout breaks the rows).
    bool QuickRows(const QString& text, std::vector<int>& rows) const;
    void LayoutRows(QTextLayout& layout, const TPrintLine& line) const;
    void PaintHeaderFooter(QPainter& painter, const TPrintRect& rect, const QString& text,
                           int page);

    QsciScintilla* AEditor = nullptr;
    std::vector<TSourceLine> ALines;
    QString ATitle;
    QString AHeader = QStringLiteral("$TITLE$");
    QString AFooter = QStringLiteral("$PAGENUM$ из $PAGECOUNT$");
    TPrintMargins AMargins;
    TPrintOptions AOptions;
    QPrinter* APrinter = nullptr;
    TPrintFields AFields;

    // The layout of the last pagination.
    bool APaginated = false;
    int AResolution = 1200;
    QSize APaper;
    QFont ABodyFont;
    QFont AHeaderFont;
    int ARowHeight = 1;
    int AGutter = 0; // the line numbers' column
    int ATextWidth = 1;
    int ARowsPerPage = 1;
    int ATabWidth = 8;
    TPageLayout ALayout;
    std::vector<TPageStart> APages;
    // Advances of the first characters in the body font, for the quick row breaks.
    std::vector<double> AAdvances;
};

// The printer of the running program: its choice and orientation stay while the program runs.
// Owned by owner (the main window).
QPrinter& ProgramPrinter(QObject* owner);

} // namespace nolk
