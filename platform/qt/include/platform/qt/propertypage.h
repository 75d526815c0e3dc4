// A page of a property sheet, known by its dialog template id: its caption comes from the language
// library (the caption string, or the template's caption when none is given). The page makes its
// widgets when its sheet first shows it (OnInitDialog, once); until then it is an empty widget.
//
// The sheet tells the page when it becomes the active page and when it stops being it, and, in a modal
// sheet, when the sheet ends with OK or Cancel. Commands posted to the page (CommandEvent) reach
// OnCommand. User-interface thread only.
#pragma once

#include <cstdint>
#include <QSize>
#include <QWidget>
#include <string>

namespace platqt {

class PropertySheet;

class PropertyPage : public QWidget {
    Q_OBJECT

public:
    // captionId 0: the caption of the template's dialog text.
    explicit PropertyPage(std::uint16_t templateId, std::uint32_t captionId = 0);
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;
    ~PropertyPage() override;

    [[nodiscard]] std::uint16_t templateId() const noexcept { return templateId_; }
    // The caption the sheet shows on the page's tab (UTF-8).
    [[nodiscard]] std::string GetCaption() const;

    // True once the page has made its widgets.
    [[nodiscard]] bool isCreated() const noexcept { return created_; }
    // The sheet the page belongs to, or nullptr.
    [[nodiscard]] PropertySheet* sheet() const noexcept { return sheet_; }

    // The size the sheet makes room for before the page has its widgets.
    [[nodiscard]] QSize templateSize() const noexcept { return templateSize_; }

    // Makes the page's widgets; the sheet calls it once, before the page is first shown.
    virtual bool OnInitDialog();
    // The page becomes the active page. False: the sheet stays on the page it had.
    virtual bool OnSetActive();
    // The page stops being the active page (another tab, or OK). False keeps the page.
    virtual bool OnKillActive();
    // A modal sheet ended with OK, or with Cancel; only pages that were shown hear it.
    virtual void OnOK();
    virtual void OnCancel();
    // A command posted to the page. True when handled; the base handles none.
    virtual bool OnCommand(unsigned id);

    // The sheet's bookkeeping.
    void setSheet(PropertySheet* sheet) noexcept { sheet_ = sheet; }
    // Makes the page unless it exists: sized to its template (a resize event before it has widgets),
    // then OnInitDialog.
    void ensureCreated();

protected:
    void setTemplateSize(QSize size) noexcept { templateSize_ = size; }
    bool event(QEvent* event) override;

private:
    std::uint16_t templateId_;
    std::uint32_t captionId_;
    PropertySheet* sheet_ = nullptr;
    QSize templateSize_{360, 240};
    bool created_ = false;
};

} // namespace platqt
