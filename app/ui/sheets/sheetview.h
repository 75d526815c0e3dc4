// CUieSheetView: a scroll view that hosts a CUieSheet with the pages its subclass supplies. Its
// initial update lays the sheet out: the command row (a Close button, the connection combo and its
// label) below the tabs, the view's child frame sized to the sheet (a maximised frame restored to a
// small offset from the corner first, and maximised again). From then on every resize arranges the
// sheet for the view's size, which is never taken as less than 300 by 150.
//
// A subclass fills the page slots in its Create before it calls this Create; the page in slot 0 gets
// command 11000 after the initial update. For printing it puts its print list (const SheetPrintList*,
// sheetpages.h) into the print job's user data before this OnBeginPrinting counts the pages.
#pragma once

#include "platform/qt/scrollview.h"

#include <array>
#include <memory>
#include <string>

class CUieSheet;

namespace platqt {
class PropertyPage;
} // namespace platqt

class CUieSheetView : public platqt::ScrollView {
    Q_OBJECT

public:
    static constexpr int kPageSlots = 20;
    static constexpr int kButtonSlots = 6;
    static constexpr int kMinLayoutWidth = 300;
    static constexpr int kMinLayoutHeight = 150;
    static constexpr unsigned kFirstPageCommand = 11000;
    static constexpr int kHeaderLines = 8;

    CUieSheetView();
    CUieSheetView(const CUieSheetView&) = delete;
    CUieSheetView& operator=(const CUieSheetView&) = delete;
    ~CUieSheetView() override;

    // Makes the sheet with the pages of slots 0..m_nPageCount-1. False when the sheet cannot be made.
    bool Create() override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, platqt::View* activateView, platqt::View* deactivateView) override;

    [[nodiscard]] int GetActiveIndex() const;
    // The sheet's connection row (0: none) and its station.
    [[nodiscard]] int GetSelectedConnectionNo() const;
    [[nodiscard]] int GetConnectionKNo() const;
    // The lines of the printed header; the page count makes room for them.
    [[nodiscard]] virtual int GetPrintHeaderLines() const;

    // Pages added to and taken from the sheet after it was made.
    void AddPage(platqt::PropertyPage* page);
    void RemovePage(int index);
    void RemoveAllPages();
    void AddAllPages();
    // Asks for a file of the view's document type in the program folder; empty when cancelled.
    [[nodiscard]] std::string PromptFileName();

    [[nodiscard]] CUieSheet* sheet() const noexcept { return m_pSheet.get(); }

    std::array<std::unique_ptr<platqt::PropertyPage>, kPageSlots> m_pPages;
    int m_nPageCount = 6;
    std::unique_ptr<CUieSheet> m_pSheet;
    int m_bLaidOut = 0;

protected:
    void LayoutSheet();
    void OnSize(unsigned type, int cx, int cy) override;
    void OnDraw(platqt::DeviceContext& dc) override;
    bool OnPreparePrinting(platqt::PrintInfo& info) override;
    void OnBeginPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;
    void OnEndPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Sizes the child frame to hold a view of viewSize.
    void placeFrame(QSize viewSize);
    // The sheet laid out over a view of cx by cy.
    void arrangeSheet(int cx, int cy);
};
