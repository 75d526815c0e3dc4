// CCsvFileManager: the dialog that chooses a CSV file in the program's data folder, typed or picked with
// Browse. OK opens (or creates) the file and ends the dialog only when that succeeds.
#pragma once

#include "ui/dialogs/csvfilesave.h"

#include <QDialog>

class QLineEdit;

class CCsvFileManager : public QDialog, public drovane::CCsvFileSave {
    Q_OBJECT

public:
    explicit CCsvFileManager(QWidget* parent = nullptr);

    bool OnInitDialog();
    int exec() override;
    void accept() override;

    void OnBrowse();

private:
    QLineEdit* path_;
    bool initialised_ = false;
};
