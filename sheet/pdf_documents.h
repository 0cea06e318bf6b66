#pragma once

#include "sheet/pdf_text.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// What the sheet asks of libqpdf, built as a module of its own that the program loads when it
// first writes a PDF: a window that writes none never loads libqpdf and the libraries it needs.
// A program that links the module's code (the tests do) uses it as linked.
namespace stavora::sheet {

// A PDF's document information, each text on one line.
struct PdfInformation {
    QString title;
    std::optional<QString> author;
    QString subject;
    QString keywords;
    QString producer; // the creator too
    std::string date; // as PDF writes dates: D:20261226093000Z
};

// The module's functions.
struct PdfDocuments {
    // What PdfTextLayer::apply gives for a layer that noted `lines`.
    QByteArray (*withReaderText)(const QByteArray& pdf, const std::vector<NotedLine>& lines);
    // The pages of one-page PDFs as one PDF with the information, the same bytes for the same
    // pages and information; none, with `failure` saying why, when a page cannot be read.
    std::optional<QByteArray> (*joined)(const std::vector<QByteArray>& pages,
                                        const PdfInformation& information, QString* failure);
};

// The module's functions, linked or loaded on first use; null, with `error` saying why, when the
// module cannot be loaded.
const PdfDocuments* pdfDocuments(QString* error);

} // namespace stavora::sheet

// The module's entry point, by which the program finds its functions.
extern "C" const stavora::sheet::PdfDocuments* stavoraPdfDocuments();
