// File New of the application object.
#include "dialogs/filenewdlg.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "platform/qt/doctemplate.h"
#include "platform/text.h"
#include "settings/kestromfiles.h"

// A negative function counts as no choice, even after OK.
void CVantrexApp::OnFileNew() {
    CUieFileNewDlg dialog(fileNewOffer(), mainFrame());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFunction() < 0) {
        return;
    }
    newDocumentOfFunction(dialog.chosenFunction(), dialog.chosenModelKind());
}

// Disabled types are left out but the others keep their own index: with types 0, 1 and 2 and type
// 1 disabled, the offer holds 0 and 2. The templates callback captures this, so the offer must not
// outlive the application object.
drovane::FileNewOffer CVantrexApp::fileNewOffer() const {
    drovane::FileNewOffer offer;
    for (int i = 0; i < GetInverterTypeCount(); ++i) {
        char name[kInverterNameSize] = {};
        int enabled = 0;
        if (GetInverterTypeInfo(i, name, &enabled) && enabled != 0) {
            offer.types.push_back({i, name});
        }
    }
    offer.templates = [this](std::string_view ext) -> std::optional<drovane::FileNewTemplate> {
        const platqt::DocTemplate* docTemplate = FindTemplateByExt(ext);
        if (docTemplate == nullptr) {
            return std::nullopt;
        }
        return drovane::FileNewTemplate{docTemplate->GetDocString(platqt::DocTemplate::Field::FileNewName),
                                        docTemplate->hasOpenDocument()};
    };
    return offer;
}

// The model and the frame's table path are set before the document opens, so that they are in
// place for it. The model stays selected even when function is out of range and the result is
// nullptr.
platqt::Document* CVantrexApp::newDocumentOfFunction(int function, int modelKind) {
    m_nSelectedModel = modelKind;
    if (const auto table = drovane::findTableFile(modelKind); table && mainFrame_ != nullptr) {
        plat::copyBounded(mainFrame_->m_szTablePath, *table);
    }
    if (function < 0 || function >= static_cast<int>(g_szFunctionExt.size())) {
        return nullptr;
    }
    platqt::DocTemplate* docTemplate = FindTemplateByExt(g_szFunctionExt[static_cast<std::size_t>(function)]);
    // The empty path asks the template for a new document.
    return docTemplate != nullptr ? docTemplate->OpenDocumentFile({}) : nullptr;
}
