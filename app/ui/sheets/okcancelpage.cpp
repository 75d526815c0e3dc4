/*
 * Builds a text and button panel that sits inside its parent, and turns a click into a command
 * posted to a frame window. The constructor leaves the label empty; caption and default text
 * appear once OnInitDialog has run. It shares m_strText with SetText, so a text set earlier
 * survives the initialisation.
 */
#include "ui/sheets/okcancelpage.h"

#include "ids/resourceids.h"
#include "platform/qt/application.h"
#include "platform/qt/controlid.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace drovane;

COkCancelPage::COkCancelPage(std::uint16_t textId, std::uint16_t captionId, QWidget* parent)
    : QDialog(parent), m_nTextId(textId), m_nCaptionId(captionId),
      text_(platqt::withControlId(new QLabel(this), kIdcOkCancelText)),
      button_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddOkCancelPage, kIdcOkCancelButton), this),
          kIdcOkCancelButton)) {
    // A panel inside its parent, not a window of its own.
    setWindowFlags(Qt::Widget);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    // Aligning left keeps the button at its own width instead of the panel's, and the stretch
    // after it holds both widgets at the top.
    layout->addWidget(button_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(button_, &QPushButton::clicked, this, &COkCancelPage::OnOK);
}

COkCancelPage::~COkCancelPage() = default;

void COkCancelPage::OnInitDialog() {
    if (m_nCaptionId != 0) {
        setWindowTitle(platqt::stringText(m_nCaptionId));
    }
    // An empty text counts as not set, so a call after ClearText loads the string again.
    if (m_strText.empty()) {
        m_strText = platqt::loadString(m_nTextId);
    }
    text_->setText(QString::fromStdString(m_strText));
}

void COkCancelPage::SetText(const std::string& text) {
    m_strText = text;
    text_->setText(QString::fromStdString(m_strText));
}

void COkCancelPage::ClearText() {
    SetText(std::string());
}

void COkCancelPage::OnOK() {
    if (m_nCommandId == 0) {
        return;
    }
    if (platqt::MdiFrame* frame = commandTarget()) {
        frame->postCommand(m_nCommandId);
    }
}

// QDialog::accept would hide the panel, so it is overridden with nothing.
void COkCancelPage::accept() {}

void COkCancelPage::reject() {
    if (QWidget* parent = parentWidget()) {
        parent->setFocus();
    }
}

void COkCancelPage::DoDataExchange(DataExchange& /*dx*/) {
    // The panel has nothing the user edits.
}

platqt::MdiFrame* COkCancelPage::commandTarget() const {
    if (const QWidget* parent = parentWidget()) {
        // window() climbs to the top-level ancestor, so a deeply nested panel still finds its
        // frame; any other kind of top-level window fails the cast and leads to the main frame.
        if (auto* frame = qobject_cast<platqt::MdiFrame*>(parent->window())) {
            return frame;
        }
    }
    const platqt::Application* app = platqt::Application::instance();
    return app != nullptr ? app->mainFrame() : nullptr;
}
