// What both write-scope dialogs share: the three write radios (2597 changed, 2598 off their default,
// 2599 all) under their label and the re-read check box 2600, with the texts of the dialog's template,
// and the dialog around them that leaves the choice in its members.
#pragma once

#include <cstdint>
#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QVBoxLayout;

namespace drovane {

class WriteScopePanel : public QWidget {
    Q_OBJECT

public:
    WriteScopePanel(std::uint16_t templateId, QWidget* parent);

    // Checks the radio with the id and the box; restricted: only "all codes", the box off and locked.
    void showChoice(int writeRadio, int reread, bool restricted);
    // The id of the checked radio (0 when none is) and the box.
    [[nodiscard]] int checkedRadio() const;
    [[nodiscard]] int reread() const;

private:
    QButtonGroup* radios_;
    QCheckBox* reread_;
};

// A write-scope dialog: the panel at its top; a subclass adds what it asks beyond the panel.
class WriteScopeDialog : public QDialog {
    Q_OBJECT

public:
    WriteScopeDialog(const WriteScopeDialog&) = delete;
    WriteScopeDialog& operator=(const WriteScopeDialog&) = delete;
    ~WriteScopeDialog() override;

    int m_bReread = 0;        // check box 2600
    int m_nWriteRadio = 2597; // radios 2597..2599, by control id
    int m_nResultRadio = 0;   // the write radio chosen with OK

    // Shows the members in the controls.
    virtual bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the members set, or IDCANCEL.
    int exec() override;
    // OK: the choice into the members.
    void accept() override;

    // The view's write command of the chosen result radio (32862, 32884 or 32863), 0 before an OK.
    [[nodiscard]] unsigned writeCommand() const noexcept;

protected:
    // The panel and the caption of the template; the subclass adds its controls to layout(), then
    // finishes it with finish().
    WriteScopeDialog(std::uint16_t templateId, QWidget* parent);
    [[nodiscard]] QVBoxLayout* layout() const noexcept { return layout_; }
    // The OK and Cancel buttons below the rest.
    void finish();
    // The members into the panel; restricted: only "all codes", without reading back.
    void showScope(bool restricted);
    // The panel's choice into the members.
    void takeScope();

private:
    std::uint16_t templateId_;
    WriteScopePanel* scope_;
    QVBoxLayout* layout_;
};

} // namespace drovane
