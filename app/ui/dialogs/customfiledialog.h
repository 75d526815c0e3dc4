// CCustomFileDialog: a file dialog (Qt's own, not the desktop's) that rewrites the typed file name when
// the user picks another file type, so that the name shows the type's extension.
#pragma once

#include <QFileDialog>

namespace drovane {

class CCustomFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // filter in Qt's form, types separated by ";;" ("CSV files (*.csv);;All files (*.*)").
    CCustomFileDialog(bool open, const QString& defaultExtension, const QString& fileName,
                      const QString& filter, QWidget* parent = nullptr);

    // The typed name after the type changed to typeText.
    void OnTypeChange(const QString& typeText);

    [[nodiscard]] QString typedName() const;
};

} // namespace drovane
