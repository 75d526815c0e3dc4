// The controls that both write-scope dialogs share: the three write radios (2597 changed, 2598 off
// their default, 2599 all) under their label, and the re-read check box 2600, with the texts of the
// dialog's template.
#pragma once

#include <cstdint>
#include <QWidget>

class QButtonGroup;
class QCheckBox;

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

} // namespace drovane
