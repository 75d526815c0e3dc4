// File New of the application object.
#include "framework/appglobals.h"
#include "framework/filenewdlg.h"
#include "framework/kestromfiles.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "platform/qt/doctemplate.h"
#include "platform/text.h"

void CVantrexApp::OnFileNew() {
    CUieFileNewDlg dialog(mainFrame());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFunction() < 0) {
        return;
    }
    NewDocumentOfFunction(dialog.chosenFunction(), dialog.chosenModelKind());
}

platqt::Document* CVantrexApp::NewDocumentOfFunction(int function, int modelKind) {
    m_nSelectedModel = modelKind;
    if (const auto table = drovane::FindTableFile(modelKind); table && mainFrame_ != nullptr) {
        plat::copyBounded(mainFrame_->m_szTablePath, *table);
    }
    if (function < 0 || function >= static_cast<int>(g_szFunctionExt.size())) {
        return nullptr;
    }
    platqt::DocTemplate* docTemplate = FindTemplateByExt(g_szFunctionExt[static_cast<std::size_t>(function)]);
    return docTemplate != nullptr ? docTemplate->OpenDocumentFile({}) : nullptr;
}
