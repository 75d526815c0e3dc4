/*
 * Keeps the typed file name in step with the chosen file type. Picking a filter calls
 * OnTypeChange, which reads the dialog's name edit, lets nameForFileType swap the extension and
 * writes the result back; typedName reads the same edit.
 */
#include "ui/dialogs/customfiledialog.h"

#include "ui/dialogs/csvfilerules.h"

#include <QLineEdit>

namespace drovane {

namespace {

// The edit is looked up by its object name inside Qt's dialog, so the result can be null and both
// callers test for it.
QLineEdit* nameEdit(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

} // namespace

CCustomFileDialog::CCustomFileDialog(bool open, const QString& defaultExtension, const QString& fileName,
                                     const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
    // A native dialog has no Qt name edit to find, so neither the rewrite nor typedName would work
    // with one.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setDefaultSuffix(defaultExtension);
    setNameFilter(filter);
    if (!fileName.isEmpty()) {
        selectFile(fileName);
    }
    connect(this, &QFileDialog::filterSelected, this, &CCustomFileDialog::OnTypeChange);
}

void CCustomFileDialog::OnTypeChange(const QString& typeText) {
    QLineEdit* edit = nameEdit(*this);
    if (edit == nullptr) {
        return;
    }
    const std::string name = nameForFileType(edit->text().toStdString(), typeText.toStdString());
    edit->setText(QString::fromStdString(name));
}

QString CCustomFileDialog::typedName() const {
    const QLineEdit* edit = nameEdit(*this);
    return edit != nullptr ? edit->text() : QString();
}

} // namespace drovane
