#pragma once

class PrintSource;
class QPainter;
class QPrinter;
class QRect;
class QWidget;

// Prints the results list as a plain table: on every page a header line and as many rows as fit,
// in the list's row order and column order, laid out in printer pixels. Printing, direct
// printing and the preview all draw their pages through PaintPage, so they show the same pages.
class ResultsPrinter {
  public:
    // Height of the header line and of every row, in printer pixels.
    static constexpr int kLineHeight = 64;
    // Pixel size of the printed text. In IPA P Gothic its line (ascent plus descent) is 51.6
    // units, so a line fits the 64-unit rows with a 12-unit gap and nothing touches its
    // neighbours; the next sizes up (56 gives 60.2) would leave the rows almost touching.
    static constexpr int kTextPixelSize = 48;

    // Rows that fit on a page whose printable area is printableHeight pixels tall:
    // (h - 96) / 64, truncated toward zero, so zero or less when not even one row fits.
    static int RowsPerPage(int printableHeight);

    // Whether page (1-based) exists for a list of rows: page 1 always, any later page while it
    // starts before the last row. A page that holds no row (RowsPerPage <= 0) prints page 1 only.
    static bool PageExists(int page, int printableHeight, int rows);

    // Draws page (1-based) of source into pageRect (printer pixels, the printable area) with
    // painter, which must be active on the printer. Returns false when the page could not be
    // drawn: the column order is unreadable or not a permutation of the columns, page is below 1,
    // or reading the list or drawing raised an exception; part of the page may then be drawn.
    static bool PaintPage(QPainter& painter, const QRect& pageRect, int page,
                          const PrintSource& source);

    // Draws every page that exists onto printer, only those inside its page range when it has
    // one, each copy in turn when the printer cannot make copies itself. Shows the error message
    // (parent parent, not owned) for each page that could not be drawn and goes on with the
    // next. Returns the pages put out, those with an error included; 0 when the job could not
    // start (a message then says so).
    static int PrintAll(QPrinter& printer, const PrintSource& source, QWidget* parent);

    // The print command: the print dialog on printer (its range reset to all pages), then
    // PrintAll when the user accepts. Returns true when the dialog was accepted.
    static bool Print(QPrinter& printer, const PrintSource& source, QWidget* parent);

    // Direct printing: every page onto printer without a dialog. A printer that has nowhere to
    // print (PDF output without a file name, as when no printer is installed) shows the print
    // dialog instead, so the user can choose where the pages go.
    static void PrintDirect(QPrinter& printer, const PrintSource& source, QWidget* parent);

    // The print preview of every page, modal over parent; its print button prints onto printer.
    // A page that cannot be drawn shows the error over the preview window.
    static void Preview(QPrinter& printer, const PrintSource& source, QWidget* parent);

    // The printer set-up command: the page set-up dialog (paper, orientation, margins) on the
    // application's printer, which keeps what the user accepts.
    static void PrinterSetup(QPrinter& printer, QWidget* parent);
};
