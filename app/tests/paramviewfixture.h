// Test fixture of the parameter view: the parameter document's fixture, with fake pages in the view's page
// table that record what the view asks of them, and the view's own dialogs answered by the test.
#pragma once

#include "paramdocfixture.h"
#include "params/document/prmeditview.h"
#include "params/document/prmviewdialogs.h"
#include "params/document/prmviewpages.h"
#include "platform/qt/propertypage.h"
#include "platform/qt/resourcetext.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The fixture opens a real parameter view whose pages and dialogs are replaced by fakes. Its
// constructor installs factories and dialog hooks and its destructor puts the previous ones back;
// when openView makes a document, the factories create the fake pages and keep pointers to them in
// chart_ and tuning_. The view's calls to the chart page end up as strings in one list, so a test
// can compare them and their order in a single expectation. Answers for the view's dialogs are
// plain fields that a test sets before it sends the command.
inline constexpr std::uint16_t kFakePageTemplate = 1;

class FakeChartPage : public platqt::PropertyPage,
                      public drovane::SheetChartPage,
                      public drovane::PrmChartPage {
public:
    FakeChartPage() : platqt::PropertyPage(kFakePageTemplate) {}
    void RefreshView() override {}
    void ApplyColumnChoice() override { calls.push_back("columns"); }
    // The index comes first and the flags second, so code 12 changed with flags 0 is recorded as
    // "changed 12 0".
    void OnCodeChanged(int index, int flags) override {
        calls.push_back("changed " + std::to_string(index) + " " + std::to_string(flags));
    }
    [[nodiscard]] drovane::PrmTreeState GetTreeState() const override { return treeState; }
    void Find(const std::string& text, const drovane::PrmFindOptions& options) override {
        calls.push_back("find " + text + (options.matchCase ? " case" : "") +
                        (options.matchWidth ? " width" : ""));
    }
    void AfterDriveRead() override {
        // The call is recorded before the hook runs, so a hook that looks at the list finds this
        // call in it.
        calls.push_back("read");
        if (onRead) {
            onRead();
        }
    }
    void FocusValueEdit() override {
        calls.push_back("focus");
        if (onFocus) {
            onFocus();
        }
    }
    void RefreshRows() override { calls.push_back("rows"); }
    void EnableWriteButton(bool enable) override { writeButton = enable; }
    bool OnCommand(unsigned id) override {
        commands.push_back(id);
        // The page claims to have handled whatever command it gets, so a command sent to it is not
        // passed on as unknown.
        return true;
    }

    std::vector<std::string> calls;
    std::vector<unsigned> commands;
    drovane::PrmTreeState treeState;
    // Empty means that the view has not set the button yet, which a plain bool could not tell from
    // disabled.
    std::optional<bool> writeButton;
    // The two hooks let a test look at other state, such as the box count or the polling flag, at
    // the moment the view makes the call.
    std::function<void()> onRead;
    std::function<void()> onFocus;
};

// A tuning page without any tuning: a test sets state, polling and loaded to what the view should
// find, and reads shown and controls to see what the view asked for.
class FakeTuningPage : public platqt::PropertyPage, public drovane::PrmTuningPage {
public:
    FakeTuningPage() : platqt::PropertyPage(kFakePageTemplate) {}
    [[nodiscard]] int GetTuningState() const override { return state; }
    [[nodiscard]] bool IsPolling() const override { return polling; }
    void OnConnectionChanged() override {}
    [[nodiscard]] bool IsLoaded() const override { return loaded; }
    void ShowDocumentValues() override { ++shown; }
    void EnableControls(bool enable) override { controls = enable; }

    int state = 0;
    bool polling = false;
    bool loaded = false;
    int shown = 0;
    std::optional<bool> controls;
};

class ParamViewTest : public ParamDocTest {
protected:
    ParamViewTest() {
        // The factories capture this fixture, so they may not outlive it. The previous ones are
        // kept for the destructor.
        previousPages_ = drovane::setPrmViewPages({[this](CPrmEditView&) {
                                                       auto page = std::make_unique<FakeChartPage>();
                                                       // The view receives the page itself through the
                                                       // returned unique_ptr, and chart_ merely points to
                                                       // it. The pointer is good as long as the view keeps
                                                       // the page, and opening another view replaces it.
                                                       chart_ = page.get();
                                                       return page;
                                                   },
                                                   [this](CPrmEditView&, int index, std::uint32_t) {
                                                       auto page = std::make_unique<FakeTuningPage>();
                                                       // The index must be 0 or 1, the two slots of
                                                       // tuning_. A page the view does not ask for leaves
                                                       // its slot null.
                                                       tuning_[static_cast<std::size_t>(index)] = page.get();
                                                       return page;
                                                   },
                                                   {},
                                                   [this](CPrmEditView&) { ++comparisons_; }});
        // The hooks read the answer fields when the view calls them, so a test can change an
        // answer after the view is open.
        previousDialogs_ = drovane::setPrmViewDialogs({[this](CPrmEditView&) { return readAnswer_; },
                                                       [this](CPrmEditView&) { return initAnswer_; },
                                                       [this](CPrmEditView&) { return findAnswer_; }});
    }
    ~ParamViewTest() override {
        drovane::setPrmViewPages(std::move(previousPages_));
        drovane::setPrmViewDialogs(std::move(previousDialogs_));
    }

    // A new parameter document of the table's defaults, whose u96 names the drive's series, and its view.
    CPrmEditView* openView() {
        doc_ = newDocument();
        if (doc_ == nullptr || doc_->views().empty()) {
            ADD_FAILURE() << "no parameter window";
            return nullptr;
        }
        // Set and drive get the same word, so a check of the series passes unless a test changes
        // one of them after this call.
        code("u96").dValue = kU96;
        line_.setWord(kU96Group, 96, kU96);
        return dynamic_cast<CPrmEditView*>(doc_->views().front());
    }

    SPrdFnc_Data& code(const char* name) {
        CPrmDataSet& set = *doc_->GetDataSet();
        // The result refers to the record inside the document's set, so assigning to it changes
        // the set directly, without SetValue. The document must be open and the name must be one
        // of its codes.
        return *set.GetRecord(srvPrd_Func_Get(&set, name));
    }
    // The drive's word of a set's code.
    std::optional<std::uint16_t> driveWord(const char* name) {
        const SPrdFnc_Data& rec = code(name);
        return line_.word(rec.nGroupCode, rec.nNumber);
    }
    [[nodiscard]] std::vector<std::string> boxTexts(std::size_t from = 0) const {
        std::vector<std::string> texts;
        // Reading starts at the given box, so passing a count taken earlier returns just the newer
        // ones, and a start at or past the end gives an empty list.
        for (std::size_t i = from; i < boxes_.count(); ++i) {
            texts.push_back(boxes_.boxes()[i].text);
        }
        return texts;
    }
    [[nodiscard]] static std::string text(std::uint32_t id) { return platqt::loadString(id); }

    // Series 2 (model kind 3), voltage class 3.
    static constexpr std::uint16_t kU96 = 0x2003;

    CSdpEditDoc* doc_ = nullptr;
    FakeChartPage* chart_ = nullptr;
    std::array<FakeTuningPage*, 2> tuning_{};
    int comparisons_ = 0;
    // The three answers start out empty, which stands for a dialog that gave no choice.
    std::optional<int> readAnswer_;
    std::optional<drovane::InitChoice> initAnswer_;
    std::optional<drovane::PrmFindRequest> findAnswer_;
    drovane::PrmViewPages previousPages_;
    drovane::PrmViewDialogs previousDialogs_;
};

} // namespace apptest
