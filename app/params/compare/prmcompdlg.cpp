/*
 * Takes the user's choice of drive or file, checks that side and starts a run in the compare
 * window. The dialog only collects the choice and the path; once it has closed with IDOK, the
 * command reads both and calls the launcher inside it, so the dialog object must still exist then.
 * The launcher checks before it starts anything, and its compare window is made on demand and
 * reused while it lives.
 */
#include "params/compare/prmcompdlg.h"

#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "messages/messages.h"
#include "params/compare/cmpexecdlg.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "settings/filenames.h"

#include <filesystem>
#include <fstream>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace drovane;

namespace {

// The highest inverter type accepted, both for making the compare window and for a document to be
// compared with a drive.
constexpr int kMaxInvType = 6;

bool opensForReading(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A directory can open as a stream on some platforms, so opening alone does not prove that the
    // path names a file.
    return in.is_open() && std::filesystem::is_regular_file(path);
}

} // namespace

namespace drovane {

CUieCmpExecDlg* CompareLauncher::GetExecDlg() {
    // The QPointer turns null when the window is deleted elsewhere, so the next call makes a new
    // one instead of using a dead pointer.
    if (exec_) {
        return exec_;
    }
    if (invType_ > kMaxInvType) {
        return nullptr;
    }
    exec_ = new CUieCmpExecDlg(invType_, *view_);
    return exec_;
}

void CompareLauncher::CompareWithDrive() {
    // A negative row means that no connection is selected. It ends the command before a compare
    // window is made for nothing.
    const int row = view_->GetSelectedConnectionNo();
    if (row < 0) {
        return;
    }
    CUieCmpExecDlg* exec = GetExecDlg();
    if (exec == nullptr) {
        ShowMessageIdFor(kIdsCompareWindowFailed, view_);
        return;
    }
    const CPrmEditDoc* doc = view_->GetPrmDocument();
    if (doc == nullptr || doc->GetInvType() > kMaxInvType || doc->GetDataSet() == nullptr) {
        return;
    }
    (void)exec->Start(doc->GetDataSet(), nullptr, row);
}

bool CompareLauncher::CompareWithFile(const std::string& path) {
    int kind = 0;
    int modelKind = 0;
    // The cheap tests run first, so the library sees only a path that is not empty and opens. Its
    // check also fills modelKind, which the series test below needs.
    if (path.empty() || !opensForReading(path) ||
        srvPrd_File_Chk(path.c_str(), &kind, &modelKind, nullptr, nullptr) != SRVPRD_OK) {
        ShowMessageId(kIdsCompareFileMissing);
        return false;
    }
    CPrmDataSet* set = view_->GetDataSet();
    if (set != nullptr && set->nModelKind != modelKind) {
        ShowMessageId(kIdsSeriesMismatchRead);
        return false;
    }
    CUieCmpExecDlg* exec = GetExecDlg();
    if (exec == nullptr) {
        ShowMessageIdFor(kIdsCompareWindowFailed, view_);
        return false;
    }
    // The path is noted in the set only after all the checks have passed, so a refused file leaves
    // the earlier name in place.
    if (set != nullptr) {
        plat::copyBounded(set->szCompareFile, path);
    }
    (void)exec->Start(set, path.c_str(), 0);
    return true;
}

// The extension must begin with its dot: ".FPC" gives the pattern "*.FPC" and the default
// extension "FPC". An empty one would make substr throw.
std::optional<std::string> browseCompareFile(QWidget* owner, std::string_view extension) {
    const std::string pattern = "*" + std::string(extension);
    platqt::FileDialogRequest request;
    request.owner = owner;
    request.initialFolder = theApp.GetDataFolder();
    request.initialName = std::string(pattern);
    request.defaultExt = std::string(extension.substr(1));
    request.filter =
        platqt::loadDocString(kIdrParameterType, plat::ResourceLibrary::DocStringField::FilterName) + "|" +
        pattern + "||";
    std::optional<std::string> chosen = platqt::showFileDialog(request);
    if (!chosen) {
        return std::nullopt;
    }
    // A name typed into the dialog can carry another extension despite the filter, so the result
    // is tested again.
    if (!docext::hasExtension(*chosen, docext::kParameter)) {
        ShowMessageId(kIdsCompareNotParamFile);
        return std::nullopt;
    }
    return chosen;
}

void runCompareCommand(CPrmEditView& view) {
    CPrmCompDlg dialog(view.m_nInvType, view, &view);
    if (dialog.exec() != platqt::IDOK) {
        return;
    }
    if (dialog.m_nChoice == 0) {
        // The drive is compared only when the view's series check returns something other than 0.
        // A file has its model kind checked in the launcher instead.
        if (view.CheckDriveSeries() != 0) {
            dialog.CompareWithDrive();
        }
    } else {
        dialog.CompareWithFile();
    }
}

} // namespace drovane

CPrmCompDlg::CPrmCompDlg(int invType, CPrmEditView& view, QWidget* parent)
    : QDialog(parent), m_nInvType(invType),
      drive_(platqt::withControlId(new QRadioButton(platqt::dialogText(kIddCompare, kIdcCompareDrive), this),
                                   kIdcCompareDrive)),
      file_(platqt::withControlId(new QRadioButton(platqt::dialogText(kIddCompare, kIdcCompareFile), this),
                                  kIdcCompareFile)),
      path_(platqt::withControlId(new QLineEdit(this), kIdcComparePath)),
      browse_(platqt::withControlId(new QPushButton(platqt::dialogText(kIddCompare, kIdcCompareBrowse), this),
                                    kIdcCompareBrowse)),
      launcher_(invType, view) {
    setWindowTitle(platqt::dialogText(kIddCompare, 0));
    // The limit is one below the library's path size, the place of a terminating null.
    path_->setMaxLength(SRVPRD_PATH_SIZE - 1);
    auto* fileRow = new QGridLayout;
    fileRow->addWidget(file_, 0, 0);
    fileRow->addWidget(path_, 1, 0);
    fileRow->addWidget(browse_, 1, 1);
    fileRow->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drive_);
    layout->addLayout(fileRow);
    layout->addWidget(platqt::okCancelButtons(this, kIddCompare));
    setMinimumWidth(420);
    connect(drive_, &QRadioButton::clicked, this, &CPrmCompDlg::OnDriveChoice);
    connect(file_, &QRadioButton::clicked, this, &CPrmCompDlg::OnFileChoice);
    connect(path_, &QLineEdit::textChanged, this, &CPrmCompDlg::OnPathChange);
    connect(browse_, &QPushButton::clicked, this, &CPrmCompDlg::OnBrowse);
}

CPrmCompDlg::~CPrmCompDlg() = default;

void CPrmCompDlg::OnInitDialog() {
    // Setting a radio button in code does not emit clicked, so OnDriveChoice does not run and the
    // browse button is disabled here as well.
    drive_->setChecked(true);
    browse_->setEnabled(false);
}

int CPrmCompDlg::exec() {
    OnInitDialog();
    // Whatever else ends the dialog is reported as IDCANCEL, so callers need to test for IDOK
    // alone.
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CPrmCompDlg::accept() {
    if (drive_->isChecked()) {
        m_nChoice = 0;
    } else if (file_->isChecked()) {
        m_nChoice = 1;
    } else {
        // With neither button checked the dialog ends as cancelled and m_nChoice keeps its old
        // value; it is meaningful only after IDOK.
        ShowMessageIdFor(kIdsCompareNoChoice, this);
        done(platqt::IDCANCEL);
        return;
    }
    done(platqt::IDOK);
}

void CPrmCompDlg::OnDriveChoice() {
    browse_->setEnabled(false);
}

void CPrmCompDlg::OnFileChoice() {
    browse_->setEnabled(true);
}

void CPrmCompDlg::OnPathChange() {
    m_strPath = path_->text().toStdString();
}

void CPrmCompDlg::OnBrowse() {
    if (const std::optional<std::string> chosen = drovane::browseCompareFile(this, docext::kParameter)) {
        path_->setText(QString::fromStdString(*chosen));
        // setText has already run OnPathChange with what the box accepted. This assignment comes
        // after it, so the member ends up holding the chosen path itself.
        m_strPath = *chosen;
    }
}
