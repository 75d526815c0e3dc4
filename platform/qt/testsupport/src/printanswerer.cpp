#include "testsupport/printanswerer.h"

#include "platform/qt/devicecontext.h"
#include "platform/text.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <QPageSize>
#include <QPainter>
#include <regex>
#include <utility>

namespace testsupport {

std::unique_ptr<QPrinter> makePdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

int pdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The root of the page tree: the dictionary of type Pages that has no parent.
    static const std::regex dictionary(R"(<<((?:(?!>>)[\s\S])*?/Type\s*/Pages\b(?:(?!>>)[\s\S])*)>>)");
    static const std::regex count(R"(/Count\s+(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dictionary); it != std::sregex_iterator();
         ++it) {
        const std::string body = (*it)[1];
        std::smatch m;
        if (body.find("/Parent") == std::string::npos && std::regex_search(body, m, count)) {
            return std::stoi(m[1]);
        }
    }
    return -1;
}

std::vector<PdfWord> pdfWords(const std::string& path) {
    const std::string html = path + ".words.html";
    const std::string command = "pdftotext -bbox '" + path + "' '" + html + "' 2>/dev/null";
    std::vector<PdfWord> words;
    if (path.find('\'') != std::string::npos || std::system(command.c_str()) != 0) {
        return words;
    }
    std::ifstream in(html, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex item(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++page;
            continue;
        }
        const auto number = [&m](int i) { return plat::parseDouble(m[i].str()).value_or(0.0); };
        words.push_back({page, number(1), number(2), number(3), number(4), m[5]});
    }
    return words;
}

QImage makeA4Image(int dpi) {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    QImage image(static_cast<int>(std::lround(mm.width() / 25.4 * dpi)),
                 static_cast<int>(std::lround(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

PrintAnswerer::PrintAnswerer()
    : previousDialog_(platqt::setPrintDialogHandler(
          [this](const platqt::PrintDialogRequest& request) { return answerDialog(request); })),
      previousPreview_(platqt::setPrintPreviewHandler(
          [this](const platqt::PrintPreviewRequest& request) { answerPreview(request); })) {}

PrintAnswerer::~PrintAnswerer() {
    platqt::setPrintPreviewHandler(std::move(previousPreview_));
    platqt::setPrintDialogHandler(std::move(previousDialog_));
}

void PrintAnswerer::printToPdf(std::string path, int copies, bool collate, int fromPage, int toPage) {
    answers_.emplace_back([path = std::move(path), copies, collate, fromPage, toPage] {
        auto printer = makePdfPrinter(path);
        printer->setCopyCount(copies);
        printer->setCollateCopies(collate);
        if (fromPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(fromPage, toPage);
        }
        return printer;
    });
}

void PrintAnswerer::printWith(std::function<std::unique_ptr<QPrinter>()> make) {
    answers_.push_back(std::move(make));
}

void PrintAnswerer::cancel() {
    answers_.emplace_back([] { return std::unique_ptr<QPrinter>(); });
}

std::unique_ptr<QPrinter> PrintAnswerer::answerDialog(const platqt::PrintDialogRequest& request) {
    dialogs_.push_back(request);
    if (answers_.empty()) {
        return nullptr;
    }
    const auto make = std::move(answers_.front());
    answers_.pop_front();
    return make();
}

void PrintAnswerer::answerPreview(const platqt::PrintPreviewRequest& request) {
    Preview shown{request.firstPage, request.lastPage, request.startPage, request.pagesShown, {}, {}};
    QImage scratch = makeA4Image(previewDpi_);
    {
        QPainter painter(&scratch);
        platqt::DeviceContext dc(painter);
        if (request.begin) {
            request.begin(dc);
        }
    }
    for (int page = request.startPage;
         page < request.startPage + request.pagesShown && page <= request.lastPage; ++page) {
        QImage image = makeA4Image(previewDpi_);
        QPainter painter(&image);
        platqt::DeviceContext dc(painter);
        if (!request.prepare || !request.prepare(dc, page)) {
            break;
        }
        if (request.draw) {
            request.draw(dc, page);
        }
        painter.end();
        shown.pages.push_back(page);
        shown.images.push_back(std::move(image));
    }
    {
        QPainter painter(&scratch);
        platqt::DeviceContext dc(painter);
        if (request.end) {
            request.end(dc);
        }
    }
    previews_.push_back(std::move(shown));
}

} // namespace testsupport
