/*
 * Lets the user type or browse to a CSV path and opens it through the CCsvFileSave base. The
 * constructor sets the data folder, the first exec() fills the edit from path(), and OnBrowse()
 * writes its choice to both the edit and the stored path. accept() works from the edit alone, so a
 * typed name overrides a browsed one.
 */
#include "framework/csvfilemanager.h"

#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace drovane;

namespace {

constexpr std::string_view kCsvExtension = "CSV";
constexpr int kPathChars = 40; // the edit's width in characters

} // namespace

CCsvFileManager::CCsvFileManager(QWidget* parent)
    : QDialog(parent), path_(platqt::withControlId(new QLineEdit(this), kIdcCsvFilePath)) {
    SetFolder(theApp.GetDataFolder());
    setWindowTitle(platqt::dialogText(kIddCsvFile, 0));
    auto* browse = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddCsvFile, kIdcCsvFileBrowse), this), kIdcCsvFileBrowse);
    // Keeps Enter in the path edit for OK; an auto-default Browse button could take the key
    // instead.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CCsvFileManager::OnBrowse);
    path_->setMinimumWidth(path_->fontMetrics().averageCharWidth() * kPathChars);

    auto* layout = new QGridLayout(this);
    layout->addWidget(path_, 0, 0);
    layout->addWidget(browse, 0, 1);
    layout->addWidget(platqt::okCancelButtons(this, kIddCsvFile), 1, 0, 1, 2);
}

bool CCsvFileManager::OnInitDialog() {
    initialised_ = true;
    path_->setText(QString::fromStdString(path()));
    return true;
}

int CCsvFileManager::exec() {
    // The flag is never cleared, so a second exec() of the same object keeps the text left in the
    // edit.
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

void CCsvFileManager::OnBrowse() {
    platqt::FileDialogRequest request;
    request.mayCreate = true; // OK creates the file
    request.filter = platqt::loadString(kIdsCsvFilter);
    request.initialFolder = folder();
    request.initialName = path();
    request.defaultExt = kCsvExtension;
    request.owner = this;
    if (const auto chosen = platqt::showFileDialog(request)) {
        path_->setText(QString::fromStdString(*chosen));
        SetPath(*chosen);
    }
}

void CCsvFileManager::accept() {
    const std::string typed = path_->text().toStdString();
    // A result of 0 means the file did not open: the dialog stays up with the typed text and the
    // stored path is unchanged.
    if (Open(typed) == 0) {
        return;
    }
    SetPath(typed);
    Close();
    QDialog::accept();
}
