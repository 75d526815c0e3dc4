// Test fixture of the function-code page: the running program with model kind 3 (K4500) selected, a new
// parameter document with its view and its page, and a small set of codes the test gives the document.
#pragma once

#include "appfixture.h"
#include "params/chart/prmchartedit.h"
#include "params/document/prmeditdoc.h"
#include "params/document/prmeditview.h"
#include "params/info/prminfowindow.h"
#include "platform/qt/grid.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace apptest {

// An information window that records what the pages ask of it.
class RecordingInfoWindow : public drovane::PrmInfoWindow {
public:
    RecordingInfoWindow() { previous_ = drovane::setPrmInfoWindow(this); }
    RecordingInfoWindow(const RecordingInfoWindow&) = delete;
    RecordingInfoWindow& operator=(const RecordingInfoWindow&) = delete;
    ~RecordingInfoWindow() override { drovane::setPrmInfoWindow(previous_); }

    void ShowCode(int index, CPrmDataSet* /*set*/) override { codes.push_back(index); }
    void showWindow() override { ++shown; }
    void hideWindow() override { visible = false; }
    [[nodiscard]] bool isWindowVisible() const override { return visible; }

    std::vector<int> codes;
    int shown = 0;
    bool visible = false;

private:
    drovane::PrmInfoWindow* previous_ = nullptr;
};

class ChartPageTest : public AppTest {
protected:
    static constexpr int kModelKind = 3;

    // One code of a test set.
    struct Code {
        const char* name;
        int group;
        int visible;
        short level;
        double value = 0;
        double defaultValue = 0;
        int changed = 0;
        const char* title = "";
    };

    void SetUp() override { startWith("ENG"); }

    void startWith(const char* language) {
        setIni("Language", "Language", language);
        start();
        theApp.SetSelectedModel(kModelKind);
        givePrmTable("K4500.fpb");
    }

    // A new document of the table's defaults, its view and its page with the grid filled.
    CPrmChartEditPage* openPage() {
        auto* doc = dynamic_cast<CPrmEditDoc*>(templateOf(".FPC")->OpenDocumentFile(""));
        if (doc == nullptr || doc->views().empty()) {
            ADD_FAILURE() << "no parameter window";
            return nullptr;
        }
        auto* view = dynamic_cast<CPrmEditView*>(doc->views().front());
        auto* page = view != nullptr ? dynamic_cast<CPrmChartEditPage*>(view->chartPage()) : nullptr;
        if (page == nullptr) {
            ADD_FAILURE() << "no function-code page";
            return nullptr;
        }
        QCoreApplication::sendPostedEvents();
        if (page->m_bGridReady == 0) {
            page->OnInitGrid();
        }
        doc_ = doc;
        view_ = view;
        return page;
    }

    // The document's set holds codes (index 1 on) and the page shows them.
    void useCodes(CPrmChartEditPage& page, std::initializer_list<Code> codes) {
        CPrmDataSet& set = *doc_->GetDataSet();
        int i = 0;
        for (const Code& c : codes) {
            SPrdFnc_Data& rec = set.stFunc[i];
            std::memset(&rec, 0, sizeof rec);
            rec.nIndex = ++i;
            std::strcpy(rec.szName, c.name);
            std::strcpy(rec.szTitle, c.title);
            rec.nGroupCode = c.group;
            rec.bVisible = static_cast<std::uint8_t>(c.visible);
            rec.nAccessLevel = c.level;
            rec.wDispFlags = 1;
            rec.wAttribute = 1;
            rec.dValue = c.value;
            rec.dDefault = c.defaultValue;
            rec.bChanged = c.changed;
        }
        set.nFuncCount = i;
        page.m_nLastKind = -1;
        page.OnInitGrid();
    }

    // Rows 1 .. count whose height is not 0.
    [[nodiscard]] static std::vector<int> shownRows(const CPrmChartEditPage& page) {
        std::vector<int> rows;
        for (int r = 1; r < page.grid()->rows(); ++r) {
            if (page.grid()->rowHeight(r) != 0) {
                rows.push_back(r);
            }
        }
        return rows;
    }

    // The background and text colour of a cell (the grid's current cell moves there).
    [[nodiscard]] static platqt::ColorRef backOf(platqt::Grid& grid, int row, int col) {
        grid.setRow(row);
        grid.setCol(col);
        return grid.cellBackColor();
    }
    [[nodiscard]] static platqt::ColorRef foreOf(platqt::Grid& grid, int row, int col) {
        grid.setRow(row);
        grid.setCol(col);
        return grid.cellForeColor();
    }

    CPrmEditDoc* doc_ = nullptr;
    CPrmEditView* view_ = nullptr;
};

} // namespace apptest
