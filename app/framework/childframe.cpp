#include "framework/childframe.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/text.h"

#include <QString>

CChildFrame::CChildFrame() {
    // A document window may be made as small as the user likes.
    setMinimumSize(0, 0);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    const platqt::Document* document = GetActiveDocument();
    if (!addToTitle || document == nullptr) {
        return;
    }
    const platqt::DocTemplate* owner = document->GetDocTemplate();
    std::string title = document->GetTitle();
    if (owner != nullptr && owner->resourceId() == drovane::kIdrTraceType) {
        // Every trace window has one title; the file's name follows while the samples on show are its.
        const std::string file = document->GetPathName().empty() ? std::string() : " - " + title;
        title = platqt::loadString(drovane::kIdsTraceTitle) + file;
    }
    const auto views = document->views();
    if (views.size() > 1) {
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (views[i] == GetActiveView()) {
                title += ":" + plat::formatInt(static_cast<long long>(i + 1));
            }
        }
    }
    setWindowTitle(QString::fromStdString(title));
}
