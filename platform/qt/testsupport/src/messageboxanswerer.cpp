/*
 * Routes message boxes to a handler that records each request and returns a button id, or lets the
 * real boxes through for a while. Both classes keep the handler they replaced and put it back on
 * destruction, so nested ones must end in reverse order. The back-out answer is the fallback
 * wherever no usable answer is queued.
 */
#include "testsupport/messageboxanswerer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace testsupport {

MessageBoxAnswerer::MessageBoxAnswerer()
    : previous_(
          platqt::setMessageBoxHandler([this](const platqt::MessageBoxRequest& r) { return respond(r); })) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    platqt::setMessageBoxHandler(std::move(previous_));
}

const platqt::MessageBoxRequest& MessageBoxAnswerer::last() const {
    if (boxes_.empty()) {
        ADD_FAILURE() << "no message box was shown";
        // The function returns a reference, so the empty request must outlive the call.
        static const platqt::MessageBoxRequest none;
        return none;
    }
    return boxes_.back();
}

int MessageBoxAnswerer::respond(const platqt::MessageBoxRequest& request) {
    boxes_.push_back(request);
    int id = backOutAnswer(request.style);
    if (!answers_.empty()) {
        const int wanted = answers_.front();
        // The answer is used up even when the box does not offer it, so it cannot slip through to
        // the next box.
        answers_.pop_front();
        const auto offered = platqt::messageBoxButtons(request.style);
        if (std::find(offered.begin(), offered.end(), wanted) != offered.end()) {
            id = wanted;
        } else {
            ADD_FAILURE() << "answer " << wanted << " is not a button of the box \"" << request.text
                          << "\" (style 0x" << std::hex << request.style << ")";
        }
    }
    given_.push_back(id);
    return id;
}

// An empty handler brings back the real boxes.
RealMessageBoxes::RealMessageBoxes() : previous_(platqt::setMessageBoxHandler({})) {}

RealMessageBoxes::~RealMessageBoxes() {
    // Boxes left open are not answered: their windows take no answer after the test.
    for (QMessageBox* box : shownMessageBoxes()) {
        // The loop runs over a copied list, so deleting a box does not disturb it.
        delete box;
    }
    platqt::setMessageBoxHandler(std::move(previous_));
}

std::vector<QMessageBox*> shownMessageBoxes() {
    std::vector<QMessageBox*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            shown.push_back(box);
        }
    }
    return shown;
}

int backOutAnswer(unsigned style) {
    const auto offered = platqt::messageBoxButtons(style);
    // Cancel is looked for first, so a Yes/No/Cancel box is cancelled and not answered No.
    if (std::find(offered.begin(), offered.end(), platqt::IDCANCEL) != offered.end()) {
        return platqt::IDCANCEL;
    }
    if (std::find(offered.begin(), offered.end(), platqt::IDNO) != offered.end()) {
        return platqt::IDNO;
    }
    return offered.front(); // OK, or Abort of Abort/Retry/Ignore
}

} // namespace testsupport
