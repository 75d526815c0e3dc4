// COkCancelPage: a panel of a tabbed page with one line of text and one button. The button posts its
// command to the frame the panel stands in, as a menu item of that frame would, so the frame carries out
// what the panel offers; Escape hands the focus back to the panel's parent. The panel is never ended by
// Enter or Escape. User-interface thread only.
#pragma once

#include "ui/sheets/dataexchange.h"

#include <cstdint>
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace platqt {
class MdiFrame;
}

class COkCancelPage : public QDialog, public drovane::DataExchangeWindow {
public:
    // textId: the string shown while no text was set; captionId: the panel's caption, 0 for none.
    COkCancelPage(std::uint16_t textId, std::uint16_t captionId, QWidget* parent = nullptr);
    COkCancelPage(const COkCancelPage&) = delete;
    COkCancelPage& operator=(const COkCancelPage&) = delete;
    ~COkCancelPage() override;

    // Shows the text that was set, or the string of the text id when none was.
    void OnInitDialog();

    // The command the button posts; 0: the button does nothing.
    void SetCommandId(unsigned id) noexcept { m_nCommandId = id; }
    void SetText(const std::string& text);
    void ClearText();

    // The button: posts the command to the top-level frame of the parent, or to the program's main window
    // when the parent stands in no frame.
    void OnOK();
    void accept() override;
    // Escape: the parent takes the focus.
    void reject() override;

    std::uint16_t m_nTextId;
    std::string m_strText;
    std::uint16_t m_nCaptionId;
    unsigned m_nCommandId = 0;

protected:
    void DoDataExchange(drovane::DataExchange& dx) override;

private:
    [[nodiscard]] platqt::MdiFrame* commandTarget() const;

    QLabel* text_;
    QPushButton* button_;
};
