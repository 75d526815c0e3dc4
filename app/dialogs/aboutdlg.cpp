/*
 * Builds the whole About box in its constructor: product name, version, two links and an OK
 * button, from top to bottom. The product, link and button texts come from the dialog resource by
 * control id, while the version and the addresses are constants of the class. The widgets are
 * children of the dialog and are deleted with it.
 */
#include "dialogs/aboutdlg.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace drovane;

void setTextColour(QLabel* label, const QColor& colour) {
    // A copy of the label's own palette is changed and set back, so its other colours stay as they
    // were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The font of the version text.
QFont versionFont() {
    QFont font(QStringLiteral("华文楷体"));
    // A size in pixels does not follow the screen's resolution as a point size would.
    font.setPixelSize(15);
    font.setWeight(QFont::Black);
    font.setFixedPitch(true);
    // The hint guides Qt to a substitute where the named family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(platqt::dialogText(kIddAbout, 0));
    auto* product = new QLabel(platqt::dialogText(kIddAbout, kIdcAboutProduct), this);
    platqt::setControlId(product, kIdcAboutProduct);

    auto* version = new QLabel(QString::fromLatin1(kVersion), this);
    platqt::setControlId(version, kIdcAboutVersion);
    version->setFont(versionFont());
    setTextColour(version, QColor(128, 0, 129));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    platqt::setControlId(ok, kIdcOk);
    ok->setText(platqt::dialogText(kIddAbout, kIdcOk));
    // The signal follows the button's role, so the replaced text does not matter.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(makeLink(kIdcAboutWebPage, kWebPage));
    layout->addWidget(makeLink(kIdcAboutMail, kMailTo));
    layout->addWidget(buttons);
}

CAboutDlg::~CAboutDlg() = default;

// The shown text is escaped, so a & or < in it appears as a character and is not read as markup;
// the url goes in as it stands. The label returned belongs to the dialog.
QLabel* CAboutDlg::makeLink(std::uint16_t controlId, const char* url) {
    // The desktop opens the address, as the shell's "open" does; the pointer is a hand over the link.
    const QString html =
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
            .arg(QString::fromLatin1(url), platqt::dialogText(kIddAbout, controlId).toHtmlEscaped());
    auto* link = new QLabel(html, this);
    platqt::setControlId(link, controlId);
    link->setTextFormat(Qt::RichText);
    // Without this a click would only emit linkActivated, to which nothing is connected here.
    link->setOpenExternalLinks(true);
    return link;
}
