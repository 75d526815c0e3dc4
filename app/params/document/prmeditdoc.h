// CPrmEditDoc: the document of a parameter file (.FPC) or of a new parameter set. It owns the set and the
// document's choice of function groups; it makes the set from a model's defaults or by reading a drive,
// opens and saves it through Kestrom, applies value changes and tells its views, and on closing a changed
// document offers to write the set to the drive and to save it (the close dialog). User-interface thread
// only.
#pragma once

#include "params/document/prmdataset.h"
#include "platform/qt/document.h"

#include <array>
#include <memory>
#include <string>

namespace drovane {
class ShownDrive;
} // namespace drovane

class CPrmEditDoc : public platqt::Document {
    Q_OBJECT

public:
    static constexpr int kGroupCount = SRVPRD_GROUP_OPTIONS;
    // Views hear of a value change of code i with this hint plus i.
    static constexpr long kHintValueChanged = 1000;

    CPrmEditDoc();
    ~CPrmEditDoc() override;

    [[nodiscard]] CPrmDataSet* GetDataSet() const noexcept { return m_pDataSet.get(); }
    [[nodiscard]] SPrdFnc_Data* GetRecord(int i) const noexcept { return m_pDataSet->GetRecord(i); }
    // The set's value change; on success the document is modified and every view but sender hears hint
    // 1000 + i. sender is the view whose page made the change and shows it itself; nullptr tells all views.
    int SetValue(int i, double value, platqt::View* sender);
    int UpdateInvType();
    [[nodiscard]] int GetInvType() const noexcept { return m_nInvType; }
    // Sets the path without any other effect (Save As restores a path with it).
    void SetSavedPathName(const std::string& path);
    // The group choice from the loaded set: a group is chosen when its first code is selected.
    void RebuildCustomList();
    // The document's group choice into the set, as every drive read needs it.
    void ApplyGroupFlags();
    // The step of code i at value: what the conversion reports for attributes 11, 25 and 28, else the
    // record's step. first asks for the step towards larger values.
    [[nodiscard]] double GetStepSize(bool first, int i, double value) const;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    bool SaveModified() override;

    std::unique_ptr<CPrmDataSet> m_pDataSet;
    std::array<int, kGroupCount> m_nGroupFlags{};
    int m_bAllGroups = 0;
    int m_nGroupCount = 0;
    int m_nSetKind = 0;
    int m_nInvType = 0;

private:
    // Shows the text of a Kestrom result in the framework's box.
    static void showResultText(int result);
    [[nodiscard]] bool tuningBusy() const;
    // The first view that shows a drive; null when none does.
    [[nodiscard]] const drovane::ShownDrive* shownDrive() const;
    [[nodiscard]] std::string defaultFileName() const;
    // The close-time write of the changed codes; true when it went through.
    bool writeOnClose(bool saveChosen);
    // The save dialog; true when the chosen file was saved.
    bool saveOnClose(const std::string& name);
};
