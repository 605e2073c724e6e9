#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <vector>

// The words of a PDF file's first page as pdftotext reads them back, with their places.
struct PdfWord {
    QString text;
    double xMm = 0;  // left edge, millimetres from the page's left
    double yMm = 0;  // top edge, millimetres from the page's top
};

inline std::vector<PdfWord> ReadPdfWords(const QString& pdfPath)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), pdfPath, QStringLiteral("-")});
    reader.waitForFinished(30000);
    const QString xhtml = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression word(
        QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    constexpr double kMmPerPoint = 25.4 / 72;
    std::vector<PdfWord> words;
    for (auto match = word.globalMatch(xhtml); match.hasNext();) {
        const auto found = match.next();
        QString text = found.captured(3);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        words.push_back({text, found.captured(1).toDouble() * kMmPerPoint,
                         found.captured(2).toDouble() * kMmPerPoint});
    }
    return words;
}
