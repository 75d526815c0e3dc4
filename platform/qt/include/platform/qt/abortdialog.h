// The dialog that shows while a job prints: a line of text and a Cancel button, modeless, over the window
// that printed. Its texts come from dialog "IDD_ABORT" of the language library, which the library keeps
// under the reserved dialog id kIddAbort; a text the library lacks leaves its control empty, and the
// button then carries Qt's own Cancel text.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <QDialog>

class QPushButton;

namespace platqt {

inline constexpr std::uint16_t kIddAbort = 65100; // "IDD_ABORT"
inline constexpr std::uint16_t kIdcAbortText = 100;
inline constexpr std::uint16_t kIdcAbortCancel = 2; // IDCANCEL

class AbortDialog : public QDialog {
    Q_OBJECT

public:
    // library: where the texts come from (nullptr: the library in use). onCommand runs when the user
    // presses Cancel, presses Escape or closes the window; the dialog itself only hides then.
    AbortDialog(QWidget* owner, std::shared_ptr<const plat::ResourceLibrary> library,
                std::function<void()> onCommand);
    AbortDialog(const AbortDialog&) = delete;
    AbortDialog& operator=(const AbortDialog&) = delete;
    ~AbortDialog() override;

    [[nodiscard]] QPushButton* cancelButton() const noexcept { return cancel_; }

    void reject() override;

private:
    std::function<void()> onCommand_;
    QPushButton* cancel_;
};

} // namespace platqt
